// Pictures on the real GDI: finding picture files, loading bitmap files and
// JPEG/GIF files through Q06.dll, formats told by signature and a photo at
// the size of a phone's, the error boxes of a missing library or export, the
// load path of the library, and DrawPictureInBox and DrawBitmapResource
// checked pixel by pixel in a 32-bit DIB section.
//
// pictures_test.exe --render DIR writes the README pictures of the picture
// box as BMP files into DIR (tools/render-pictures.sh turns them into PNG).
#include <windows.h>
#include <winternl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/bilmex.h"
#include "tests/wine/gdi_check.h"
#include "tests/wine/picture_files.h"

using picture_files::Size2;
using picture_files::SizeOf;

using namespace gdi_check;

const char* gdi_check::CurrentTestFile()
{
    return "pictures_test.cpp";
}

namespace {

// A synthetic picture whose pixels tell where they come from: bit 23 set,
// y in bits 10 to 19, x in bits 0 to 9.
std::uint32_t Source(int x, int y)
{
    return 0x800000u | static_cast<std::uint32_t>(y << 10) | static_cast<std::uint32_t>(x);
}

HBITMAP MakePicture(int width, int height, std::uint32_t (*pixel)(int, int) = Source)
{
    const BITMAPINFO info = TopDownDib(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p[y * width + x] = pixel(x, y);
    return bitmap;
}

// ---- Files ----------------------------------------------------------------

std::string Folder(const std::string& path)
{
    CreateDirectoryA(path.c_str(), nullptr);
    return path + "\\";
}

bool WriteResource(const char* resource, const std::string& path)
{
    HRSRC found = FindResourceA(nullptr, resource, MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (!found) return false;
    HGLOBAL loaded = LoadResource(nullptr, found);
    return picture_files::WriteBytes(
        path, std::string_view(static_cast<const char*>(LockResource(loaded)),
                               SizeofResource(nullptr, found)));
}

bool Touch(const std::string& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    if (!picture_files::WriteBytes(path, "x")) return false;
    return SetFileAttributesA(path.c_str(), attributes) != 0;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProgramPath()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string ProgramFolder()
{
    std::string path = ProgramPath();
    return path.substr(0, path.rfind('\\') + 1);
}

// Runs this program again with arguments in a working folder; its exit code.
DWORD RunChild(const std::string& program, const std::string& arguments,
               const std::string& workingFolder)
{
    std::string command = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.c_str(), &startup, &process))
        return 0xDEAD;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0xDEAD;
    GetExitCodeProcess(process.hProcess, &code);
    if (code >= 0xC0000000u)
        std::printf("child %s crashed: exception 0x%08lX\n", arguments.c_str(), code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

const std::string kWork = "C:\\pictures\\";

// ---- FindPictureFile --------------------------------------------------------

void TestFindPictureFile()
{
    const std::string dir = Folder("C:\\pictures\\find");
    Touch(dir + "both.jpg");
    Touch(dir + "both.bmp");
    Touch(dir + "only.jfif");
    Touch(dir + "gif.gif");
    Touch(dir + "gif.dib");
    CreateDirectoryA((dir + "folder.jpg").c_str(), nullptr);
    Touch(dir + "folder.jpeg");
    Touch(dir + "hidden.jpg", FILE_ATTRIBUTE_HIDDEN);
    Touch(dir + "hidden.bmp");
    Touch(dir + "system.jpg", FILE_ATTRIBUTE_SYSTEM);
    Touch(dir + "readonly.jpe", FILE_ATTRIBUTE_READONLY);
    const struct {
        const char* base;
        const char* expectedEnd;
        int expected;
    } cases[] = {
        {"both", "both.jpg", 1},         {"only", "only.jfif", 1},    {"gif", "gif.gif", 1},
        {"folder", "folder.jpeg", 1},    {"hidden", "hidden.bmp", 1}, {"system", "system.bmp", 0},
        {"readonly", "readonly.jpe", 1}, {"none", "none.bmp", 0},
    };
    for (const auto& c : cases) {
        char name[MAX_PATH];
        std::memset(name, '#', sizeof name);
        std::snprintf(name, sizeof name, "%s%s", dir.c_str(), c.base);
        const int found = FindPictureFile(name);
        CheckEq(__LINE__, c.base, found, c.expected);
        CheckText(__LINE__, c.base, name, dir + c.expectedEnd);
    }
    // The buffer needs room for exactly five more characters and the end.
    char tight[32];
    std::memset(tight, '#', sizeof tight);
    const std::string base = "C:\\none";
    std::memcpy(tight, base.c_str(), base.size() + 1);
    CHECK_EQ(FindPictureFile(tight), 0);
    CheckText(__LINE__, "tight", tight, "C:\\none.bmp");
    CHECK_EQ(tight[base.size() + 6], '#');
}

// ---- LoadPicture --------------------------------------------------------------

bool IsDibSection(HBITMAP bitmap)
{
    DIBSECTION dib{};
    return GetObjectA(bitmap, sizeof dib, &dib) == sizeof dib;
}

bool Near(std::uint32_t got, std::uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}

// Draws a bitmap 1:1 on a canvas and returns the pixel at (x, y).
std::uint32_t PixelOf(HBITMAP bitmap, int x, int y)
{
    const Size2 size = SizeOf(bitmap);
    Canvas canvas(size.width, size.height);
    DrawPictureInBox(nullptr, canvas.dc(), bitmap, "", 0, 0, size.width, size.height, 0, 0, 0);
    return canvas.At(x, y);
}

void TestLoadBitmapFiles(BoxDriver& boxes)
{
    const std::string dir = Folder("C:\\pictures\\load");
    WriteResource("SAMPLE_BMP", dir + "LOGO.BMP");
    WriteResource("SAMPLE_BMP", dir + "logobmp");
    WriteResource("SAMPLE_BMP", dir + "logo.Bmp");
    WriteResource("SAMPLE_BMP", dir + "logo.dib");
    WriteResource("PHOTO_JPG", dir + "photo.jpg");
    WriteResource("QUADRANTS_GIF", dir + "quadrants.gif");
    picture_files::WriteBytes(dir + "broken.jpg", "not a picture");
    boxes.Clear();

    // Bitmap files by the last three characters, whatever the dot.
    for (const char* name : {"LOGO.BMP", "logobmp", "logo.Bmp"}) {
        HBITMAP bitmap = LoadPicture(nullptr, (dir + name).c_str());
        CheckEq(__LINE__, name, bitmap != nullptr, true);
        if (!bitmap) continue;
        CheckEq(__LINE__, name, SizeOf(bitmap).width, 20);
        CheckEq(__LINE__, name, SizeOf(bitmap).height, 10);
        CheckEq(__LINE__, name, IsDibSection(bitmap), true);
        CheckEq(__LINE__, name, PixelOf(bitmap, 5, 5), Rgb(200, 30, 30));
        DeleteObject(bitmap);
    }
    // Missing files give null without a box, bitmap or not.
    CHECK(LoadPicture(nullptr, (dir + "missing.bmp").c_str()) == nullptr);
    CHECK(LoadPicture(nullptr, (dir + "missing.jpg").c_str()) == nullptr);
    CHECK(LoadPicture(nullptr, (dir + "bmp").c_str()) == nullptr);
    CHECK(LoadPicture(nullptr, "") == nullptr);
    CHECK(LoadPicture(nullptr, (dir + "").c_str()) == nullptr);  // a folder is no file

    // JPEG, GIF and DIB through Q06.dll beside this program.
    HBITMAP photo = LoadPicture(nullptr, (dir + "photo.jpg").c_str());
    CHECK(photo != nullptr);
    CHECK(GetModuleHandleA("Q06.dll") == nullptr);  // unloaded again
    if (photo) {
        CHECK_EQ(SizeOf(photo).width, 64);
        CHECK_EQ(SizeOf(photo).height, 48);
        CHECK(Near(PixelOf(photo, 8, 24), Rgb(255, 0, 0), 40));
        CHECK(Near(PixelOf(photo, 56, 24), Rgb(0, 0, 255), 40));
        DeleteObject(photo);
    }
    HBITMAP gif = LoadPicture(nullptr, (dir + "quadrants.gif").c_str());
    CHECK(gif != nullptr);
    if (gif) {
        CHECK_EQ(SizeOf(gif).width, 40);
        CHECK_EQ(SizeOf(gif).height, 30);
        CHECK_EQ(PixelOf(gif, 5, 5), Rgb(255, 0, 0));
        CHECK_EQ(PixelOf(gif, 35, 5), Rgb(0, 255, 0));
        CHECK_EQ(PixelOf(gif, 5, 25), Rgb(0, 0, 255));
        CHECK_EQ(PixelOf(gif, 35, 25), Rgb(255, 255, 255));
        DeleteObject(gif);
    }
    HBITMAP dib = LoadPicture(nullptr, (dir + "logo.dib").c_str());
    CHECK(dib != nullptr);
    if (dib) {
        CHECK_EQ(PixelOf(dib, 3, 3), Rgb(200, 30, 30));
        DeleteObject(dib);
    }
    // A file the library cannot read: null, no box.
    CHECK(LoadPicture(nullptr, (dir + "broken.jpg").c_str()) == nullptr);
    // DrawPictureInBox loads by name and deletes what it loaded.
    {
        Canvas canvas(100, 100);
        const int before = GdiObjects();
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), nullptr, (dir + "quadrants.gif").c_str(), 0,
                                  0, 100, 100, 0, 0, 0),
                 1);
        CHECK_EQ(canvas.At(5, 5), Rgb(255, 0, 0));
        CHECK_EQ(canvas.At(40, 0), kMarker);
        CHECK_EQ(GdiObjects(), before);
    }
    CHECK_EQ(boxes.Seen().size(), 0u);
}

// ---- Formats by signature, and the pixel budget ------------------------------

// Q06.dll reads a file by its signature, whatever its name, and only the
// three formats; the bitmap route takes bitmap files only, as the system
// loader does. The generated pictures are in the build folder.
void TestFormatsBySignature(BoxDriver& boxes)
{
    const std::string pictures = picture_files::PicturesFolder();
    const std::string dir = Folder("C:\\pictures\\signature");
    const std::string jpeg =
        picture_files::ReadAll(pictures + "\\seeds\\jpeg-baseline-444-16x16.jpg");
    const std::string gif = picture_files::ReadAll(pictures + "\\seeds\\gif89a-global-12x9.gif");
    const std::string bmp = picture_files::ReadAll(pictures + "\\seeds\\bmp-24bit-13x7.bmp");
    const std::string png = picture_files::ReadAll(pictures + "\\table\\png-named.jpg");
    const std::string tiff = picture_files::ReadAll(pictures + "\\table\\tiff-named.gif");
    CHECK(!jpeg.empty() && !gif.empty() && !bmp.empty() && !png.empty() && !tiff.empty());
    boxes.Clear();
    const struct {
        const char* name;
        const std::string& bytes;
        int width, height;  // 0: no bitmap
    } cases[] = {
        {"jpeg.gif", jpeg, 16, 16}, {"gif.jpg", gif, 12, 9},  {"bmp.jpeg", bmp, 13, 7},
        {"png.jpg", png, 0, 0},     {"tiff.gif", tiff, 0, 0}, {"png.dib", png, 0, 0},
        {"jpeg.bmp", jpeg, 0, 0},   {"gif.bmp", gif, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string path = dir + c.name;
        picture_files::WriteBytes(path, c.bytes);
        HBITMAP bitmap = LoadPicture(nullptr, path.c_str());
        CheckEq(__LINE__, c.name, bitmap != nullptr, c.width != 0);
        if (!bitmap) continue;
        CheckEq(__LINE__, c.name, SizeOf(bitmap).width, c.width);
        CheckEq(__LINE__, c.name, SizeOf(bitmap).height, c.height);
        DeleteObject(bitmap);
    }
    CHECK_EQ(boxes.Seen().size(), 0u);
}

// The colour of a pixel of a core-header bitmap file, read plainly from its
// bytes: rows bottom-up from the pixel offset, padded to 32-bit words, with
// blue, green and red in each 24-bit pixel or in each RGBTRIPLE entry.
std::uint32_t CorePixel(const std::string& file, int x, int y)
{
    const auto at = [&file](std::size_t i) { return static_cast<unsigned char>(file[i]); };
    const std::size_t offset = at(10) | at(11) << 8 | at(12) << 16;
    const int width = at(18) | at(19) << 8, height = at(20) | at(21) << 8;
    const std::size_t bits = at(24);
    const std::size_t row = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t start = offset + row * static_cast<std::size_t>(height - 1 - y);
    const std::size_t bgr = bits == 24
                                ? start + 3 * static_cast<std::size_t>(x)
                                : 26 + 3 * std::size_t{at(start + static_cast<std::size_t>(x))};
    return Rgb(at(bgr + 2), at(bgr + 1), at(bgr));
}

// Bitmaps with the old core header, by both routes: every pixel as the file
// has it, and a .bmp name keeps the file's own depth as the loader gives it.
void TestCoreHeaderBitmaps()
{
    const std::string pictures = picture_files::PicturesFolder();
    const std::string dir = Folder("C:\\pictures\\core");
    for (const char* seed : {"bmp-core-24bit-13x7", "bmp-core-8bit-13x7"}) {
        const std::string bytes = picture_files::ReadAll(pictures + "\\seeds\\" + seed + ".bmp");
        CheckEq(__LINE__, seed, bytes.size() > 26, true);
        if (bytes.size() <= 26) continue;
        for (const char* ext : {".bmp", ".dib"}) {
            const std::string what = std::string(seed) + ext;
            const std::string path = dir + what;
            picture_files::WriteBytes(path, bytes);
            HBITMAP bitmap = LoadPicture(nullptr, path.c_str());
            CheckEq(__LINE__, what.c_str(), bitmap != nullptr, true);
            if (!bitmap) continue;
            CheckEq(__LINE__, what.c_str(), SizeOf(bitmap).width, 13);
            CheckEq(__LINE__, what.c_str(), SizeOf(bitmap).height, 7);
            if (std::strcmp(ext, ".bmp") == 0) {
                DIBSECTION section{};
                GetObjectA(bitmap, sizeof section, &section);
                CheckEq(__LINE__, what.c_str(), int{section.dsBm.bmBitsPixel}, int{bytes[24]});
            }
            int differing = 0;
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 13; ++x)
                    differing += PixelOf(bitmap, x, y) != CorePixel(bytes, x, y);
            CheckEq(__LINE__, what.c_str(), differing, 0);
            DeleteObject(bitmap);
        }
    }
}

// A 48-megapixel photo, 8000 by 6000, is within the budget and loads.
void TestLargePhoto()
{
    const std::string photo =
        picture_files::PicturesFolder() + "\\large\\jpeg-48-megapixels-8000x6000.jpg";
    HBITMAP bitmap = LoadPicture(nullptr, photo.c_str());
    CHECK(bitmap != nullptr);
    if (!bitmap) return;
    CHECK_EQ(SizeOf(bitmap).width, 8000);
    CHECK_EQ(SizeOf(bitmap).height, 6000);
    DIBSECTION dib{};
    CHECK_EQ(GetObjectA(bitmap, sizeof dib, &dib), static_cast<int>(sizeof dib));
    const auto* pixels = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
    if (pixels) {
        CHECK(Near(pixels[0] & 0xFFFFFF, Rgb(90, 140, 200), 8));
        CHECK(Near(pixels[8000 * 6000 - 1] & 0xFFFFFF, Rgb(90, 140, 200), 8));
    }
    DeleteObject(bitmap);
}

// ---- The library's load path: child runs from copies of this program -------

constexpr char kMarkerFile[] = "q06-decoy-loaded.txt";
const std::string kErrorLibrary = "Erro ao carregar Q06.dll";
const std::string kErrorExport = "Erro ao carregar a fun\xE7\xE3o LoadImage2.";

// In the child: load a picture; report the one box seen and whether the decoy
// was loaded, as the exit code (0 = as expected).
int ChildLoad(const std::string& picture, const std::string& expectedText, bool expectMarker)
{
    BoxDriver boxes({"Erro"});
    // No box for missing files, bitmap or not.
    CHECK(LoadPicture(nullptr, "C:\\nowhere\\x.jpg") == nullptr);
    CHECK(LoadPicture(nullptr, "C:\\nowhere\\x.bmp") == nullptr);
    CHECK_EQ(boxes.Seen().size(), 0u);
    CHECK(LoadPicture(nullptr, picture.c_str()) == nullptr);
    const auto seen = boxes.Seen();
    CHECK_EQ(seen.size(), 1u);
    if (!seen.empty()) CheckText(__LINE__, "box", seen[0].text, expectedText);
    CHECK_EQ(Exists(kMarkerFile), expectMarker);
    CHECK(GetModuleHandleA("Q06.dll") == nullptr);
    // DrawPictureInBox shows the same box, then the placeholder.
    Canvas canvas(60, 40);
    CHECK_EQ(
        DrawPictureInBox(nullptr, canvas.dc(), nullptr, picture.c_str(), 0, 0, 60, 40, 0, 1, 0), 0);
    CHECK_EQ(canvas.At(0, 0), Rgb(0, 0, 255));
    CHECK_EQ(canvas.At(5, 5), Rgb(255, 255, 200));
    const auto again = boxes.Seen();
    CHECK_EQ(again.size(), 2u);
    return failures;
}

void TestLibraryPath()
{
    const std::string photo = "C:\\pictures\\load\\photo.jpg";
    const std::string decoy = ProgramFolder() + "Q06Decoy.dll";
    CHECK(Exists(decoy));
    const struct {
        const char* name;
        bool decoyBesideProgram;
        bool decoyInCurrentFolder;
        const char* expected;  // child's mode
    } cases[] = {
        // Only in the current folder: not loaded; the library is missing.
        {"planted", false, true, "--child-library"},
        // Beside the program, without the export.
        {"noexport", true, false, "--child-export"},
    };
    for (const auto& c : cases) {
        const std::string root = Folder(kWork + c.name);
        const std::string cwd = Folder(root + "cwd");
        const std::string program = root + "pictures_test.exe";
        CHECK(CopyFileA(ProgramPath().c_str(), program.c_str(), FALSE));
        if (c.decoyBesideProgram)
            CHECK(CopyFileA(decoy.c_str(), (root + "Q06.dll").c_str(), FALSE));
        if (c.decoyInCurrentFolder)
            CHECK(CopyFileA(decoy.c_str(), (cwd + "Q06.dll").c_str(), FALSE));
        const DWORD code = RunChild(program, std::string(c.expected) + " " + photo, cwd);
        CheckEq(__LINE__, c.name, code, 0u);
    }
}

// ---- DrawPictureInBox pixels ------------------------------------------------

std::string CropText(int x0, int y0, int x1, int y1)
{
    char text[64];
    std::snprintf(text, sizeof text, "%-10d%-10d%-10d%-10d", x0, y0, x1, y1);
    return text;
}

void CheckStateKept(int line, const char* name, const DcState& a, const DcState& b)
{
    if (a.pen != b.pen || a.brush != b.brush || a.font != b.font || a.bitmap != b.bitmap)
        Fail(line, std::string(name) + ": a selected object was not restored");
    if (a.bkMode != b.bkMode || a.textColour != b.textColour)
        Fail(line, std::string(name) + ": background mode or text colour changed");
}

// A pixel of a shrunk copy comes from within a pixel of (x, y): which of the
// dropped rows and columns COLORONCOLOR keeps is the system's business.
bool FromNear(std::uint32_t pixel, int x, int y)
{
    if (!(pixel & 0x800000u)) return false;
    const int px = static_cast<int>(pixel & 0x3FF);
    const int py = static_cast<int>((pixel >> 10) & 0x3FF);
    return px - x <= 1 && x - px <= 1 && py - y <= 1 && y - py <= 1;
}

// Every picture pixel of a 1:1 copy comes from (sx + dx, sy + dy).
void CheckCopy(int line, const Canvas& canvas, int left, int top, int width, int height, int sx,
               int sy)
{
    int wrong = 0;
    for (int dy = 0; dy < height; ++dy)
        for (int dx = 0; dx < width; ++dx)
            wrong += canvas.At(left + dx, top + dy) != Source(sx + dx, sy + dy);
    if (wrong) Fail(line, "copied region differs in " + std::to_string(wrong) + " pixels");
}

// Exactly the pixels of one rectangle differ from the marker.
void CheckOnlyInside(int line, const Canvas& canvas, int left, int top, int right, int bottom)
{
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inside = x >= left && x < right && y >= top && y < bottom;
            wrong += inside == (canvas.At(x, y) == kMarker);
        }
    if (wrong) Fail(line, "drawn outside or left undrawn: " + std::to_string(wrong) + " pixels");
}

void TestDrawPictures()
{
    HBITMAP big = MakePicture(400, 300);
    HBITMAP small = MakePicture(100, 50);
    HBITMAP wide = MakePicture(640, 480);
    Canvas canvas(500, 500);

    struct Case {
        const char* name;
        HBITMAP bitmap;
        std::string text;
        int left, top, width, height, align, frame, mode;
    };

    // 400x300 in 200x200, centred: 200x150 at (left, top + 25).
    {
        canvas.Fill(kMarker);
        const DcState before = StateOf(canvas.dc());
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), big, "", 10, 10, 200, 200, 11, 0, 0), 1);
        CheckStateKept(__LINE__, "fitted", before, StateOf(canvas.dc()));
        CheckOnlyInside(__LINE__, canvas, 10, 35, 210, 185);
        CHECK(FromNear(canvas.At(10, 35), 0, 0));
        CHECK(FromNear(canvas.At(110, 110), 200, 150));  // halved both ways
        CHECK_EQ(GetStretchBltMode(canvas.dc()), COLORONCOLOR);
    }
    // The same stretched (width -200): 200x200 at the corner.
    {
        canvas.Fill(kMarker);
        SetStretchBltMode(canvas.dc(), HALFTONE);
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), big, "", 10, 10, -200, 200, 11, 0, 0), 1);
        CheckOnlyInside(__LINE__, canvas, 10, 10, 210, 210);
        CHECK(FromNear(canvas.At(110, 110), 200, 150));
        CHECK_EQ(GetStretchBltMode(canvas.dc()), COLORONCOLOR);
    }
    // 100x50 in 400x400: never enlarged; 22 puts it at (left + 300, top + 350).
    {
        canvas.Fill(kMarker);
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), small, "", 20, 20, 400, 400, 22, 0, 0), 1);
        CheckOnlyInside(__LINE__, canvas, 320, 370, 420, 420);
        CheckCopy(__LINE__, canvas, 320, 370, 100, 50, 0, 0);
    }
    // Mode 9: the 100x200 region at (10, 20) of a 640x480 picture.
    {
        canvas.Fill(kMarker);
        const std::string crop = CropText(10, 20, 110, 220);
        CHECK_EQ(
            DrawPictureInBox(nullptr, canvas.dc(), wide, crop.c_str(), 0, 0, 400, 400, 0, 0, 9), 1);
        CheckOnlyInside(__LINE__, canvas, 0, 0, 100, 200);
        CheckCopy(__LINE__, canvas, 0, 0, 100, 200, 10, 20);
    }
    // A crop ending beyond the right edge is shifted back to end there.
    {
        canvas.Fill(kMarker);
        const std::string crop = CropText(600, 0, 700, 100);
        CHECK_EQ(
            DrawPictureInBox(nullptr, canvas.dc(), wide, crop.c_str(), 0, 0, 400, 400, 0, 0, 9), 1);
        CheckOnlyInside(__LINE__, canvas, 0, 0, 100, 100);
        CheckCopy(__LINE__, canvas, 0, 0, 100, 100, 540, 0);
    }
    // Style 10: the box black around the centred picture.
    {
        canvas.Fill(kMarker);
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), big, "", 10, 10, 200, 200, 11, 10, 0), 1);
        CheckOnlyInside(__LINE__, canvas, 10, 10, 210, 210);
        CHECK_EQ(canvas.Count(0, 10, 10, 210, 35), 200 * 25);
        CHECK_EQ(canvas.Count(0, 10, 185, 210, 210), 200 * 25);
        CHECK(FromNear(canvas.At(10, 35), 0, 0));
    }
    // Style 1 around a picture: blue outer and green inner outline, the
    // picture inset by 2 and stretched to 96x46.
    {
        canvas.Fill(kMarker);
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), small, "", 20, 20, 400, 400, 0, 1, 0), 1);
        CheckOnlyInside(__LINE__, canvas, 20, 20, 120, 70);
        CHECK_EQ(canvas.At(20, 20), Rgb(0, 0, 255));
        CHECK_EQ(canvas.At(119, 69), Rgb(0, 0, 255));
        CHECK_EQ(canvas.At(21, 21), Rgb(0, 255, 0));
        CHECK_EQ(canvas.At(118, 68), Rgb(0, 255, 0));
        CHECK_EQ(canvas.At(22, 22), Source(0, 0));
        CHECK_EQ(canvas.At(117, 67) & 0x800000u, 0x800000u);
    }
    // Mode 1 on a context of the screen's resolution: no scaling, black outer
    // outline only, inset 1.
    {
        canvas.Fill(kMarker);
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), small, "", 20, 20, 400, 400, 0, 1, 1), 1);
        CheckOnlyInside(__LINE__, canvas, 20, 20, 120, 70);
        CHECK_EQ(canvas.At(20, 20), Rgb(0, 0, 0));
        CHECK_EQ(canvas.At(119, 69), Rgb(0, 0, 0));
        CHECK_EQ(canvas.At(21, 21), Source(0, 0));
    }
    // The caller's bitmaps are still the caller's, and selectable (not left
    // in a memory context).
    for (HBITMAP bitmap : {big, small, wide}) {
        CHECK_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
        HDC probe = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(probe, bitmap);
        CHECK(old != nullptr);
        SelectObject(probe, old);
        DeleteDC(probe);
    }
    DeleteObject(big);
    DeleteObject(small);
    DeleteObject(wide);
}

// Blue pixels of the "Foto" text near the middle of a box.
int TextPixels(const Canvas& canvas, int left, int top, int width, int height)
{
    return canvas.Count(Rgb(0, 0, 255), left + 5, top + 5, left + width - 5, top + height - 5);
}

void TestPlaceholder()
{
    Canvas canvas(200, 150);
    const char* missing = "C:\\pictures\\nothing.jpg";
    // On the screen: yellow, blue outer and green inner outline, blue text.
    {
        canvas.Fill(kMarker);
        const DcState before = StateOf(canvas.dc());
        CHECK_EQ(
            DrawPictureInBox(nullptr, canvas.dc(), nullptr, missing, 10, 10, 120, 80, 11, 1, 0), 0);
        CheckStateKept(__LINE__, "placeholder", before, StateOf(canvas.dc()));
        CheckOnlyInside(__LINE__, canvas, 10, 10, 130, 90);
        CHECK_EQ(canvas.At(10, 10), Rgb(0, 0, 255));
        CHECK_EQ(canvas.At(129, 89), Rgb(0, 0, 255));
        CHECK_EQ(canvas.At(11, 11), Rgb(0, 255, 0));
        CHECK_EQ(canvas.At(128, 88), Rgb(0, 255, 0));
        CHECK_EQ(canvas.At(13, 13), Rgb(255, 255, 200));
        CHECK_EQ(canvas.At(126, 86), Rgb(255, 255, 200));
        CHECK(TextPixels(canvas, 10, 10, 120, 80) > 10);
        // The text is centred: as many text pixels left of the middle as right.
        const int leftHalf = canvas.Count(Rgb(0, 0, 255), 15, 15, 70, 85);
        const int rightHalf = canvas.Count(Rgb(0, 0, 255), 70, 15, 125, 85);
        CHECK(leftHalf > 0 && rightHalf > 0);
    }
    // In mode 1: unfilled, black outline, no inner outline, text still blue.
    {
        canvas.Fill(kMarker);
        CHECK_EQ(
            DrawPictureInBox(nullptr, canvas.dc(), nullptr, missing, 10, 10, 120, 80, 11, 1, 1), 0);
        CHECK_EQ(canvas.At(10, 10), Rgb(0, 0, 0));
        CHECK_EQ(canvas.At(129, 89), Rgb(0, 0, 0));
        CHECK_EQ(canvas.At(11, 11), kMarker);
        CHECK_EQ(canvas.At(13, 13), kMarker);
        CHECK_EQ(canvas.Count(Rgb(0, 255, 0), 0, 0, 200, 150), 0);
        CHECK(TextPixels(canvas, 10, 10, 120, 80) > 10);
    }
    // Style 10 without a picture: the box as passed, black.
    {
        canvas.Fill(kMarker);
        CHECK_EQ(
            DrawPictureInBox(nullptr, canvas.dc(), nullptr, missing, 10, 10, 120, 80, 11, 10, 0),
            0);
        CheckOnlyInside(__LINE__, canvas, 10, 10, 130, 90);
        CHECK_EQ(canvas.Count(0, 10, 10, 130, 90), 120 * 80);
    }
    // No frame, no picture: nothing at all.
    {
        canvas.Fill(kMarker);
        CHECK_EQ(
            DrawPictureInBox(nullptr, canvas.dc(), nullptr, missing, 10, 10, 120, 80, 11, 0, 0), 0);
        CHECK_EQ(canvas.Count(kMarker, 0, 0, 200, 150), 200 * 150);
    }
}

void TestDrawBitmapResource()
{
    Canvas canvas(200, 60);
    const struct {
        int align;
        int left;
    } cases[] = {{0, 100}, {1, 90}, {2, 80}, {3, 100}, {-1, 100}};
    for (const auto& c : cases) {
        canvas.Fill(kMarker);
        const DcState before = StateOf(canvas.dc());
        DrawBitmapResource(canvas.dc(), GetModuleHandleA(nullptr), "BMP01", 100, 20, c.align);
        CheckStateKept(__LINE__, "DrawBitmapResource", before, StateOf(canvas.dc()));
        CheckOnlyInside(__LINE__, canvas, c.left, 20, c.left + 20, 30);
        CheckEq(__LINE__, "bitmap colour", canvas.At(c.left, 20), Rgb(200, 30, 30));
    }
    canvas.Fill(kMarker);
    DrawBitmapResource(canvas.dc(), GetModuleHandleA(nullptr), "NOPE", 100, 20, 0);
    CHECK_EQ(canvas.Count(kMarker, 0, 0, 200, 60), 200 * 60);
}

// ---- No GDI object outlives a call -----------------------------------------

void TestNoLeaks()
{
    const int probe = GdiObjects();
    if (probe <= 0) {
        Fail(__LINE__, "GetGuiResources(GR_GDIOBJECTS) gives no count");
        return;
    }
    HBITMAP picture = MakePicture(400, 300);
    Canvas canvas(300, 300);
    const std::string crop = CropText(10, 20, 110, 220);
    const std::string gif = "C:\\pictures\\load\\quadrants.gif";
    const std::string bmp = "C:\\pictures\\load\\LOGO.BMP";
    const struct {
        const char* name;
        HBITMAP bitmap;
        const char* text;
        int width, frame, mode, calls;
    } cases[] = {
        {"fitted", picture, "", 200, 0, 0, 1000},
        {"framed", picture, "", 200, 1, 0, 1000},
        {"framed, mode 1", picture, "", 200, 1, 1, 1000},
        {"black box", picture, "", 200, 10, 0, 1000},
        {"cropped", picture, crop.c_str(), 200, 0, 9, 1000},
        {"placeholder", nullptr, "C:\\none.jpg", 200, 1, 0, 1000},
        {"placeholder, mode 1", nullptr, "C:\\none.jpg", 200, 1, 1, 1000},
        {"black placeholder", nullptr, "C:\\none.jpg", 200, 10, 0, 1000},
        {"bitmap file", nullptr, bmp.c_str(), 200, 1, 0, 1000},
        {"through Q06.dll", nullptr, gif.c_str(), 200, 1, 0, 100},
    };
    for (const auto& c : cases) {
        const int before = GdiObjects();
        for (int i = 0; i < c.calls; ++i)
            DrawPictureInBox(nullptr, canvas.dc(), c.bitmap, c.text, 0, 0, c.width, 200, 11,
                             c.frame, c.mode);
        CheckEq(__LINE__, c.name, GdiObjects(), before);
    }
    {
        const int before = GdiObjects();
        for (int i = 0; i < 1000; ++i)
            DrawBitmapResource(canvas.dc(), GetModuleHandleA(nullptr), "BMP01", 50, 50, 1);
        CheckEq(__LINE__, "DrawBitmapResource", GdiObjects(), before);
    }
    DeleteObject(picture);
}

// ---- README pictures --------------------------------------------------------

std::uint32_t Pattern(int x, int y)
{
    // A soft colour field with a diagonal stripe, so that crops and fits show.
    const int r = 60 + x * 180 / 400;
    const int g = 80 + y * 150 / 300;
    const int b = ((x + y) / 20) % 2 ? 200 : 140;
    return Rgb(r, g, b);
}

int Render(const std::string& folder)
{
    HBITMAP picture = MakePicture(400, 300, Pattern);
    const struct {
        const char* file;
        HBITMAP bitmap;
        std::string text;
        int width, height, align, frame, mode;
    } cases[] = {
        {"picture-placeholder.bmp", nullptr, "C:\\none.jpg", 160, 120, 11, 1, 0},
        {"picture-fitted.bmp", picture, "", 200, 200, 11, 10, 0},
        {"picture-cropped.bmp", picture, CropText(100, 50, 300, 250), 200, 200, 11, 1, 9},
        {"picture-framed.bmp", picture, "", 200, 200, 11, 1, 0},
    };
    for (const auto& c : cases) {
        Canvas canvas(std::abs(c.width) + 20, std::abs(c.height) + 20);
        canvas.Fill(Rgb(240, 240, 240));
        DrawPictureInBox(nullptr, canvas.dc(), c.bitmap, c.text.c_str(), 10, 10, c.width, c.height,
                         c.align, c.frame, c.mode);
        if (!canvas.Save(folder + "\\" + c.file)) Fail(__LINE__, c.file);
    }
    DeleteObject(picture);
    return failures;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--render" && argc > 2) return Render(argv[2]);
    if (mode == "--child-library" && argc > 2) return ChildLoad(argv[2], kErrorLibrary, false);
    if (mode == "--child-export" && argc > 2) return ChildLoad(argv[2], kErrorExport, true);

    Folder("C:\\pictures");
    BoxDriver boxes({"Erro"});
    TestFindPictureFile();
    TestLoadBitmapFiles(boxes);
    TestFormatsBySignature(boxes);
    TestCoreHeaderBitmaps();
    TestLargePhoto();
    TestLibraryPath();
    TestDrawPictures();
    TestPlaceholder();
    TestDrawBitmapResource();
    TestNoLeaks();
    CHECK_EQ(boxes.Seen().size(), 0u);
    if (failures)
        std::printf("%d failure(s)\n", failures);
    else
        std::printf("all picture checks passed\n");
    return failures ? 1 : 0;
}
