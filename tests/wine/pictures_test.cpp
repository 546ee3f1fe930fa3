// Pictures on the real GDI: finding picture files; loading bitmap files (of
// every depth, compression and header form, pixel for pixel as Windows' own
// BMP decoder reads them) and JPEG/GIF files through Q06.dll; formats told by
// signature; a photo at the size of a phone's; the work a JPEG's scans and
// restart intervals ask for; the error boxes of a missing library or export
// and the load path of the library; and DrawPictureInBox and
// DrawBitmapResource checked pixel by pixel in a 32-bit DIB section.
//
// BILMEX_SMOKE_TEST: with --smoke (the 32-bit build) the finding and loading
// cases run; the load path, the drawing and the GDI counts run in the 64-bit
// build. pictures_test.exe --render DIR writes the README pictures of the
// picture box as BMP files into DIR (tools/render-pictures.sh turns them
// into PNG).
#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/bilmex.h"
#include "common/detail/owners.h"
#include "common/pictures/detail/picture_check.h"
#include "tests/wine/check.h"
#include "tests/wine/gdi_check.h"
#include "tests/wine/picture_files.h"

namespace {

using namespace gdi_check;
using picture_files::Picture;
using picture_files::Size2;
using picture_files::SizeOf;
using picture_files::WriteBytes;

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
    return WriteBytes(path, std::string_view(static_cast<const char*>(LockResource(loaded)),
                                             SizeofResource(nullptr, found)));
}

bool Touch(const std::string& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    if (!WriteBytes(path, "x")) return false;
    return SetFileAttributesA(path.c_str(), attributes) != 0;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProgramFolder()
{
    const std::string path = picture_files::ProgramPath();
    return path.substr(0, path.rfind('\\') + 1);
}

// Runs this program again with arguments in a working folder; its exit code.
DWORD RunChild(const std::string& program, const std::string& arguments,
               const std::string& workingFolder)
{
    std::string command = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.c_str(), &startup, &started))
        return 0xDEAD;
    const bilmex::detail::KernelHandle process(started.hProcess);
    const bilmex::detail::KernelHandle thread(started.hThread);
    WaitForSingleObject(process.get(), 60000);
    DWORD code = 0xDEAD;
    GetExitCodeProcess(process.get(), &code);
    if (code >= 0xC0000000u)
        std::printf("child %s crashed: exception 0x%08lX\n", arguments.c_str(), code);
    return code;
}

// A loaded bitmap, deleted when it goes.
using Loaded = bilmex::detail::GdiObject<HBITMAP>;

Loaded Load(const std::string& path)
{
    return Loaded(LoadPicture(nullptr, path.c_str()));
}

int BitsPerPixel(HBITMAP bitmap)
{
    BITMAP info{};
    return GetObjectA(bitmap, sizeof info, &info) ? info.bmBitsPixel : 0;
}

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

// Every pixel of a bitmap as it shows when drawn 1:1, row by row.
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap)
{
    const Size2 size = SizeOf(bitmap);
    if (size.width <= 0) return {};
    Canvas canvas(size.width, size.height);
    DrawPictureInBox(nullptr, canvas.dc(), bitmap, "", 0, 0, size.width, size.height, 0, 0, 0);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) pixels.push_back(canvas.At(x, y));
    return pixels;
}

std::uint32_t PixelOf(HBITMAP bitmap, int x, int y)
{
    const Size2 size = SizeOf(bitmap);
    const std::vector<std::uint32_t> pixels = PixelsOf(bitmap);
    return pixels.empty() ? 0xFFFFFFFF : pixels[static_cast<std::size_t>(y * size.width + x)];
}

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
        const check::Trace trace(c.base);
        char name[MAX_PATH];
        std::memset(name, '#', sizeof name);
        std::snprintf(name, sizeof name, "%s%s", dir.c_str(), c.base);
        CHECK_EQ(FindPictureFile(name), c.expected);
        CHECK_EQ(std::string(name), dir + c.expectedEnd);
    }
    // The buffer needs room for exactly five more characters and the end.
    char tight[32];
    std::memset(tight, '#', sizeof tight);
    const std::string base = "C:\\none";
    std::memcpy(tight, base.c_str(), base.size() + 1);
    CHECK_EQ(FindPictureFile(tight), 0);
    CHECK_EQ(std::string(tight), "C:\\none.bmp");
    CHECK(tight[base.size() + 6] == '#');
}

// ---- LoadPicture's routes -----------------------------------------------------

// Empty files, and files larger than a load may hold, which are not read
// at all: a bitmap header over 513 MiB that the file system keeps sparse.
void TestUnreadableFiles(const std::string& dir)
{
    const std::string bitmap = Picture("bmp-24bit-13x7.bmp");
    for (const char* name : {"empty.bmp", "empty.jpg", "huge.bmp", "huge.dib"}) {
        const check::Trace trace(name);
        const std::string path = dir + name;
        WriteBytes(path, name[0] == 'h' ? bitmap : "");
        if (name[0] == 'h') {
            const bilmex::detail::FileHandle file(
                CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            LARGE_INTEGER size{};
            size.QuadPart = static_cast<LONGLONG>(bilmex::detail::kMaxPictureFileBytes) + (1 << 20);
            CHECK(SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN) &&
                  SetEndOfFile(file.get()));
        }
        const std::int64_t peak = picture_files::PeakWorkingSetBytes();
        CHECK(!Load(path));
        CHECK(picture_files::PeakWorkingSetBytes() - peak < (64 << 20));
        DeleteFileA(path.c_str());
    }
}

void TestLoadRoutes(BoxDriver& boxes)
{
    const std::string dir = Folder("C:\\pictures\\load");
    WriteResource("SAMPLE_BMP", dir + "LOGO.BMP");
    WriteResource("SAMPLE_BMP", dir + "logobmp");
    WriteResource("SAMPLE_BMP", dir + "logo.dib");
    WriteResource("PHOTO_JPG", dir + "photo.jpg");
    WriteResource("QUADRANTS_GIF", dir + "quadrants.gif");
    WriteBytes(dir + "broken.jpg", "not a picture");
    boxes.Clear();

    // Bitmap files by the last three characters, whatever the dot.
    for (const char* name : {"LOGO.BMP", "logobmp"}) {
        const check::Trace trace(name);
        const Loaded bitmap = Load(dir + name);
        if (!CHECK(bitmap)) continue;
        CHECK_EQ(SizeOf(bitmap.get()).width, 20);
        CHECK_EQ(SizeOf(bitmap.get()).height, 10);
        CHECK(IsDibSection(bitmap.get()));
        CHECK_EQ(PixelOf(bitmap.get(), 5, 5), Rgb(200, 30, 30));
    }
    // Missing files give null without a box, bitmap or not.
    for (const std::string& missing :
         {dir + "missing.bmp", dir + "missing.jpg", dir + "bmp", std::string(), dir}) {
        const check::Trace trace("missing " + missing);
        CHECK(!Load(missing));
    }

    // JPEG, GIF and DIB through Q06.dll beside this program.
    const Loaded photo = Load(dir + "photo.jpg");
    CHECK(GetModuleHandleA("Q06.dll") == nullptr);  // unloaded again
    if (CHECK(photo)) {
        CHECK_EQ(SizeOf(photo.get()).width, 64);
        CHECK_EQ(SizeOf(photo.get()).height, 48);
        CHECK(Near(PixelOf(photo.get(), 8, 24), Rgb(255, 0, 0), 40));
        CHECK(Near(PixelOf(photo.get(), 56, 24), Rgb(0, 0, 255), 40));
    }
    const Loaded gif = Load(dir + "quadrants.gif");
    if (CHECK(gif)) {
        CHECK_EQ(SizeOf(gif.get()).width, 40);
        CHECK_EQ(SizeOf(gif.get()).height, 30);
        CHECK_EQ(PixelOf(gif.get(), 5, 5), Rgb(255, 0, 0));
        CHECK_EQ(PixelOf(gif.get(), 35, 5), Rgb(0, 255, 0));
        CHECK_EQ(PixelOf(gif.get(), 5, 25), Rgb(0, 0, 255));
        CHECK_EQ(PixelOf(gif.get(), 35, 25), Rgb(255, 255, 255));
    }
    const Loaded dib = Load(dir + "logo.dib");
    if (CHECK(dib)) CHECK_EQ(PixelOf(dib.get(), 3, 3), Rgb(200, 30, 30));
    // A file the library cannot read: null, no box.
    CHECK(!Load(dir + "broken.jpg"));
    TestUnreadableFiles(dir);
    // DrawPictureInBox loads by name and deletes what it loaded.
    Canvas canvas(100, 100);
    const int before = GdiObjects();
    CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), nullptr, (dir + "quadrants.gif").c_str(), 0, 0,
                              100, 100, 0, 0, 0),
             1);
    CHECK_EQ(canvas.At(5, 5), Rgb(255, 0, 0));
    CHECK_EQ(canvas.At(40, 0), kMarker);
    CHECK_EQ(GdiObjects(), before);
    CHECK_EQ(boxes.Seen().size(), 0u);
}

// Q06.dll reads a file by its signature, whatever its name, and only the
// three formats; the bitmap route takes bitmap files only.
void TestFormatsBySignature(BoxDriver& boxes)
{
    const std::string dir = Folder("C:\\pictures\\signature");
    const std::string jpeg = Picture("jpeg-baseline-444-16x16.jpg");
    const std::string gif = Picture("gif89a-global-12x9.gif");
    const std::string bmp = Picture("bmp-24bit-13x7.bmp");
    const std::string png = Picture("table-png-named.jpg");
    const std::string tiff = Picture("table-tiff-named.gif");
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
        const check::Trace trace(c.name);
        const std::string path = dir + c.name;
        WriteBytes(path, c.bytes);
        const Loaded bitmap = Load(path);
        CHECK((bitmap.get() != nullptr) == (c.width != 0));
        if (!bitmap) continue;
        CHECK_EQ(SizeOf(bitmap.get()).width, c.width);
        CHECK_EQ(SizeOf(bitmap.get()).height, c.height);
    }
    CHECK_EQ(boxes.Seen().size(), 0u);
}

// The pixels Windows' own BMP decoder (the Imaging Component's) reads from a
// bitmap file, as 0x00RRGGBB; none when it reads none.
std::vector<std::uint32_t> DecoderPixels(const std::string& file)
{
    using bilmex::detail::ComPtr;
    const bilmex::detail::ComRuntime com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (!com.usable() ||
        FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.put_void())) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(file.data())),
                                            static_cast<DWORD>(file.size()))) ||
        FAILED(CoCreateInstance(CLSID_WICBmpDecoder, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICBitmapDecoder, decoder.put_void())) ||
        FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)))
        return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                     reinterpret_cast<BYTE*>(pixels.data()))))
        return {};
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// Every bitmap seed, under a .bmp name (the library's own DIB section) and a
// .dib name (Q06.dll's, the same): a DIB section of the file's own size and
// depth whose every pixel is the one Windows' own BMP decoder reads from the
// file. The run-length seeds skip their second row from the bottom with a
// delta; what stands there is each decoder's own (GDI leaves colour 0), so
// that row is not compared.
void TestBitmapsAsTheDecoderReadsThem()
{
    const std::string dir = Folder("C:\\pictures\\bitmaps");
    int seen = 0;
    for (const std::string& seed : picture_files::Seeds()) {
        if (!seed.starts_with("bmp-") && !seed.starts_with("dib-")) continue;
        ++seen;
        const std::string bytes = Picture(seed);
        const std::vector<std::uint32_t> reference = DecoderPixels(bytes);
        const bool core = seed.find("-core-") != std::string::npos;
        const int depth = static_cast<unsigned char>(bytes[core ? 24 : 28]);
        for (const char* ext : {".bmp", ".dib"}) {
            const check::Trace trace(seed + " as " + ext);
            const std::string path = dir + "picture" + ext;
            WriteBytes(path, bytes);
            const Loaded bitmap = Load(path);
            if (!CHECK(bitmap)) continue;
            CHECK(IsDibSection(bitmap.get()));
            CHECK_EQ(BitsPerPixel(bitmap.get()), depth);
            const std::vector<std::uint32_t> pixels = PixelsOf(bitmap.get());
            if (!CHECK_EQ(pixels.size(), reference.size())) continue;
            const Size2 size = SizeOf(bitmap.get());
            const int skipped = seed.find("-rle") != std::string::npos ? size.height - 2 : -1;
            int differing = 0;
            for (std::size_t i = 0; i < pixels.size(); ++i)
                differing +=
                    static_cast<int>(i) / size.width != skipped && pixels[i] != reference[i];
            CHECK_EQ(differing, 0);
        }
    }
    CHECK(seen >= 18);
}

// A 48-megapixel photo, 8000 by 6000, is within the budget and loads, top
// row at the top: drawn shrunk, its top left shows the top colour and its
// bottom right the bottom one.
void TestLargePhoto()
{
    const Loaded bitmap = Load(picture_files::LargePhoto());
    if (!CHECK(bitmap)) return;
    CHECK_EQ(SizeOf(bitmap.get()).width, 8000);
    CHECK_EQ(SizeOf(bitmap.get()).height, 6000);
    CHECK(IsDibSection(bitmap.get()));
    CHECK_EQ(BitsPerPixel(bitmap.get()), 32);
    Canvas canvas(80, 60);
    CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), bitmap.get(), "", 0, 0, 80, 60, 0, 0, 0), 1);
    CHECK(Near(canvas.At(0, 0), Rgb(90, 140, 200), 8));
    CHECK(Near(canvas.At(79, 59), Rgb(200, 90, 40), 8));
}

// The scans of a JPEG are limited, on both sides of the limit, and so are
// the components a sequential frame's scans code; restart intervals are
// not, since they cost no work of their own: every one of these pictures
// loads at its size or gives no bitmap at once, among them the 80 KB file of
// 8000 scans.
void TestWorkBounds()
{
    const std::string dir = Folder("C:\\pictures\\work");
    const std::string progressive = Picture("jpeg-progressive-16x16.jpg");
    const std::string baseline = Picture("jpeg-baseline-444-16x16.jpg");
    using bilmex::detail::kMaxJpegScans;
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"progressive, 64 scans", picture_files::WithScans(progressive, kMaxJpegScans), true},
        {"progressive, 65 scans", picture_files::WithScans(progressive, kMaxJpegScans + 1), false},
        {"progressive, 8000 scans", picture_files::WithScans(progressive, 8000), false},
        {"baseline, its scan twice", picture_files::WithScans(baseline, 2), false},
        {"restart interval 1", picture_files::WithRestartInterval(baseline, 1), true},
        {"restart interval 65535", picture_files::WithRestartInterval(baseline, 0xFFFF), true},
    };
    for (const auto& c : cases) {
        const check::Trace trace(c.name);
        const std::string path = dir + "work.jpg";
        WriteBytes(path, c.bytes);
        const Loaded bitmap = Load(path);
        CHECK((bitmap.get() != nullptr) == c.loads);
        if (bitmap) CHECK_EQ(SizeOf(bitmap.get()).width, 16);
    }
    CHECK(picture_files::WithScans(progressive, 8000).size() > 70000);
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
    if (CHECK_EQ(seen.size(), 1u)) CHECK_EQ(seen[0].text, expectedText);
    CHECK(Exists(kMarkerFile) == expectMarker);
    CHECK(GetModuleHandleA("Q06.dll") == nullptr);
    // DrawPictureInBox shows the same box, then the placeholder.
    Canvas canvas(60, 40);
    CHECK_EQ(
        DrawPictureInBox(nullptr, canvas.dc(), nullptr, picture.c_str(), 0, 0, 60, 40, 0, 1, 0), 0);
    CHECK_EQ(canvas.At(0, 0), Rgb(0, 0, 255));
    CHECK_EQ(canvas.At(5, 5), Rgb(255, 255, 200));
    CHECK_EQ(boxes.Seen().size(), 2u);
    return check::Summary();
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
        const check::Trace trace(c.name);
        const std::string root = Folder("C:\\pictures\\" + std::string(c.name));
        const std::string cwd = Folder(root + "cwd");
        const std::string program = root + "pictures_test.exe";
        CHECK(CopyFileA(picture_files::ProgramPath().c_str(), program.c_str(), FALSE));
        if (c.decoyBesideProgram)
            CHECK(CopyFileA(decoy.c_str(), (root + "Q06.dll").c_str(), FALSE));
        if (c.decoyInCurrentFolder)
            CHECK(CopyFileA(decoy.c_str(), (cwd + "Q06.dll").c_str(), FALSE));
        CHECK_EQ(RunChild(program, std::string(c.expected) + " " + photo, cwd), 0u);
    }
}

// ---- DrawPictureInBox pixels ------------------------------------------------

std::string CropText(int x0, int y0, int x1, int y1)
{
    char text[64];
    std::snprintf(text, sizeof text, "%-10d%-10d%-10d%-10d", x0, y0, x1, y1);
    return text;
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

constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kYellow = 0xFFFFC8;

struct PixelIs {
    int x, y;
    std::uint32_t colour;
};
struct PixelFrom {  // within a pixel of the synthetic picture's (sx, sy)
    int x, y, sx, sy;
};
struct Copied {  // 1:1 from the synthetic picture's (sx, sy)
    RECT at;
    int sx, sy;
};
struct Filled {
    RECT at;
    std::uint32_t colour;
};

// A call of DrawPictureInBox: the bitmap (null: the file that is not
// there), the text, the box, alignment, frame style and mode.
struct DrawCall {
    HBITMAP bitmap;
    const char* text;
    int left, top, width, height, align, frame, mode;
};

struct DrawCase {
    const char* name;
    DrawCall call;
    int drawn = 0;
    RECT bounds{};        // nothing drawn outside it
    bool covers = false;  // every pixel inside it drawn
    std::vector<PixelIs> colours{};
    std::vector<PixelFrom> sources{};
    std::vector<Copied> copies{};
    std::vector<Filled> fills{};
    bool placeholderText = false;  // "Foto" in blue on both sides of the middle
    bool noGreen = false;
};

void CheckDrawing(const Canvas& canvas, const DrawCase& c)
{
    int outside = 0;
    int undrawn = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inside = x >= c.bounds.left && x < c.bounds.right && y >= c.bounds.top &&
                                y < c.bounds.bottom;
            const bool marked = canvas.At(x, y) == kMarker;
            outside += !inside && !marked;
            undrawn += inside && marked && c.covers;
        }
    CHECK_EQ(outside, 0);
    CHECK_EQ(undrawn, 0);
    for (const PixelIs& p : c.colours) {
        const check::Trace at("pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
        CHECK_EQ(canvas.At(p.x, p.y), p.colour);
    }
    for (const PixelFrom& p : c.sources) {
        const check::Trace at("pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
        CHECK(FromNear(canvas.At(p.x, p.y), p.sx, p.sy));
    }
    for (const Copied& copy : c.copies) {
        int wrong = 0;
        for (int y = copy.at.top; y < copy.at.bottom; ++y)
            for (int x = copy.at.left; x < copy.at.right; ++x)
                wrong += canvas.At(x, y) !=
                         Source(copy.sx + x - copy.at.left, copy.sy + y - copy.at.top);
        CHECK_EQ(wrong, 0);
    }
    for (const Filled& fill : c.fills) {
        const RECT& r = fill.at;
        CHECK_EQ(canvas.Count(fill.colour, r.left, r.top, r.right, r.bottom),
                 (r.right - r.left) * (r.bottom - r.top));
    }
    if (c.placeholderText) {
        const DrawCall& box = c.call;
        const int middle = box.left + box.width / 2;
        const int top = box.top + 5, bottom = box.top + box.height - 5;
        CHECK(canvas.Count(kBlue, box.left + 5, top, middle, bottom) > 0);
        CHECK(canvas.Count(kBlue, middle, top, box.left + box.width - 5, bottom) > 0);
    }
    if (c.noGreen) CHECK_EQ(canvas.Count(kGreen, 0, 0, canvas.width(), canvas.height()), 0);
}

// One case per route of DrawPictureInBox: fitted, stretched, cropped, the
// black box, the frame on the screen and on a printer, and the placeholder
// in each style. The layout's boundary rows are the native tests'.
void TestDrawing()
{
    HBITMAP big = MakePicture(400, 300);
    HBITMAP small = MakePicture(100, 50);
    HBITMAP wide = MakePicture(640, 480);
    const char* missing = "C:\\pictures\\nothing.jpg";
    const std::string crop = CropText(10, 20, 110, 220);
    const DrawCase cases[] = {
        {.name = "400x300 in 200x200, centred: 200x150 at (left, top + 25)",
         .call = {big, "", 10, 10, 200, 200, 11, 0, 0},
         .drawn = 1,
         .bounds = {10, 35, 210, 185},
         .covers = true,
         .sources = {{10, 35, 0, 0}, {110, 110, 200, 150}}},
        {.name = "the same stretched (width -200): 200x200 at the corner",
         .call = {big, "", 10, 10, -200, 200, 11, 0, 0},
         .drawn = 1,
         .bounds = {10, 10, 210, 210},
         .covers = true,
         .sources = {{110, 110, 200, 150}}},
        {.name = "mode 9: the 100x200 region at (10, 20) of 640x480",
         .call = {wide, crop.c_str(), 0, 0, 400, 400, 0, 0, 9},
         .drawn = 1,
         .bounds = {0, 0, 100, 200},
         .covers = true,
         .copies = {{{0, 0, 100, 200}, 10, 20}}},
        {.name = "style 10: the box black around the centred picture",
         .call = {big, "", 10, 10, 200, 200, 11, 10, 0},
         .drawn = 1,
         .bounds = {10, 10, 210, 210},
         .covers = true,
         .sources = {{10, 35, 0, 0}},
         .fills = {{{10, 10, 210, 35}, kBlack}, {{10, 185, 210, 210}, kBlack}}},
        {.name = "style 1: blue and green outlines, the picture inset by 2",
         .call = {small, "", 20, 20, 400, 400, 0, 1, 0},
         .drawn = 1,
         .bounds = {20, 20, 120, 70},
         .covers = true,
         .colours = {{20, 20, kBlue},
                     {119, 69, kBlue},
                     {21, 21, kGreen},
                     {118, 68, kGreen},
                     {22, 22, Source(0, 0)}},
         .sources = {{117, 67, 99, 49}}},
        {.name = "style 1 in mode 1 at the screen's resolution: black outline, inset 1",
         .call = {small, "", 20, 20, 400, 400, 0, 1, 1},
         .drawn = 1,
         .bounds = {20, 20, 120, 70},
         .covers = true,
         .colours = {{20, 20, kBlack}, {119, 69, kBlack}, {21, 21, Source(0, 0)}},
         .noGreen = true},
        {.name = "placeholder: yellow, blue and green outlines, blue text",
         .call = {nullptr, missing, 10, 10, 120, 80, 11, 1, 0},
         .bounds = {10, 10, 130, 90},
         .covers = true,
         .colours = {{10, 10, kBlue},
                     {129, 89, kBlue},
                     {11, 11, kGreen},
                     {128, 88, kGreen},
                     {13, 13, kYellow},
                     {126, 86, kYellow}},
         .placeholderText = true},
        {.name = "placeholder in mode 1: unfilled, black outline, blue text",
         .call = {nullptr, missing, 10, 10, 120, 80, 11, 1, 1},
         .bounds = {10, 10, 130, 90},
         .colours = {{10, 10, kBlack}, {129, 89, kBlack}, {11, 11, kMarker}, {13, 13, kMarker}},
         .placeholderText = true,
         .noGreen = true},
        {.name = "style 10 without a picture: the box as passed, black",
         .call = {nullptr, missing, 10, 10, 120, 80, 11, 10, 0},
         .bounds = {10, 10, 130, 90},
         .covers = true,
         .fills = {{{10, 10, 130, 90}, kBlack}}},
        {.name = "no frame, no picture: nothing",
         .call = {nullptr, missing, 10, 10, 120, 80, 11, 0, 0}},
    };
    Canvas canvas(500, 500);
    for (const DrawCase& c : cases) {
        const check::Trace trace(c.name);
        canvas.Fill(kMarker);
        SetStretchBltMode(canvas.dc(), HALFTONE);
        const DcState before = StateOf(canvas.dc());
        const DrawCall& d = c.call;
        CHECK_EQ(DrawPictureInBox(nullptr, canvas.dc(), d.bitmap, d.text, d.left, d.top, d.width,
                                  d.height, d.align, d.frame, d.mode),
                 c.drawn);
        const DcState after = StateOf(canvas.dc());
        CHECK(after.pen == before.pen && after.brush == before.brush && after.font == before.font &&
              after.bitmap == before.bitmap);
        CHECK(after.bkMode == before.bkMode && after.textColour == before.textColour);
        CHECK_EQ(GetStretchBltMode(canvas.dc()), c.drawn ? COLORONCOLOR : HALFTONE);
        CheckDrawing(canvas, c);
    }
    // The caller's bitmaps are still the caller's, and selectable (not left
    // in a memory context).
    for (HBITMAP bitmap : {big, small, wide}) {
        CHECK_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
        const bilmex::detail::MemoryDC probe(CreateCompatibleDC(nullptr));
        const bilmex::detail::Selection selected(probe.get(), bitmap);
        CHECK(selected.selected());
    }
    DeleteObject(big);
    DeleteObject(small);
    DeleteObject(wide);
}

void TestDrawBitmapResource()
{
    Canvas canvas(200, 60);
    const DcState before = StateOf(canvas.dc());
    // Centred on x = 100: the 20x10 bitmap from 90.
    DrawBitmapResource(canvas.dc(), GetModuleHandleA(nullptr), "BMP01", 100, 20, 1);
    const DcState after = StateOf(canvas.dc());
    CHECK(after.pen == before.pen && after.brush == before.brush && after.bitmap == before.bitmap);
    CHECK_EQ(canvas.Count(Rgb(200, 30, 30), 90, 20, 110, 30), 20 * 10);
    CHECK_EQ(canvas.Count(kMarker, 0, 0, 200, 60), 200 * 60 - 20 * 10);
    canvas.Fill(kMarker);
    DrawBitmapResource(canvas.dc(), GetModuleHandleA(nullptr), "NOPE", 100, 20, 0);
    CHECK_EQ(canvas.Count(kMarker, 0, 0, 200, 60), 200 * 60);
}

// ---- No GDI object outlives a call -----------------------------------------

void TestNoLeaks()
{
    if (!CHECK(GdiObjects() > 0)) return;
    HBITMAP picture = MakePicture(400, 300);
    Canvas canvas(300, 300);
    const std::string crop = CropText(10, 20, 110, 220);
    const std::string gif = "C:\\pictures\\load\\quadrants.gif";
    const std::string bmp = "C:\\pictures\\load\\LOGO.BMP";
    const struct {
        const char* name;
        HBITMAP bitmap;
        const char* text;
        int frame, mode, calls;
    } cases[] = {
        {"fitted", picture, "", 0, 0, 200},
        {"framed", picture, "", 1, 0, 200},
        {"framed, mode 1", picture, "", 1, 1, 200},
        {"black box", picture, "", 10, 0, 200},
        {"cropped", picture, crop.c_str(), 0, 9, 200},
        {"placeholder", nullptr, "C:\\none.jpg", 1, 0, 200},
        {"placeholder, mode 1", nullptr, "C:\\none.jpg", 1, 1, 200},
        {"black placeholder", nullptr, "C:\\none.jpg", 10, 0, 200},
        {"bitmap file", nullptr, bmp.c_str(), 1, 0, 200},
        {"through Q06.dll", nullptr, gif.c_str(), 1, 0, 50},
    };
    for (const auto& c : cases) {
        const check::Trace trace(c.name);
        const int before = GdiObjects();
        for (int i = 0; i < c.calls; ++i)
            DrawPictureInBox(nullptr, canvas.dc(), c.bitmap, c.text, 0, 0, 200, 200, 11, c.frame,
                             c.mode);
        CHECK_EQ(GdiObjects(), before);
    }
    const int before = GdiObjects();
    for (int i = 0; i < 200; ++i)
        DrawBitmapResource(canvas.dc(), GetModuleHandleA(nullptr), "BMP01", 50, 50, 1);
    CHECK_EQ(GdiObjects(), before);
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
        const check::Trace trace(c.file);
        Canvas canvas(std::abs(c.width) + 20, std::abs(c.height) + 20);
        canvas.Fill(Rgb(240, 240, 240));
        DrawPictureInBox(nullptr, canvas.dc(), c.bitmap, c.text.c_str(), 10, 10, c.width, c.height,
                         c.align, c.frame, c.mode);
        CHECK(canvas.Save(folder + "\\" + c.file));
    }
    DeleteObject(picture);
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--render" && argc > 2) return Render(argv[2]);
    if (mode == "--child-library" && argc > 2) return ChildLoad(argv[2], kErrorLibrary, false);
    if (mode == "--child-export" && argc > 2) return ChildLoad(argv[2], kErrorExport, true);
    const bool smoke = mode == "--smoke";

    Folder("C:\\pictures");
    BoxDriver boxes({"Erro"});
    TestFindPictureFile();
    TestLoadRoutes(boxes);
    TestFormatsBySignature(boxes);
    TestBitmapsAsTheDecoderReadsThem();
    TestLargePhoto();
    TestWorkBounds();
    if (!smoke) {
        TestLibraryPath();
        TestDrawing();
        TestDrawBitmapResource();
        TestNoLeaks();
    }
    CHECK_EQ(boxes.Seen().size(), 0u);
    return check::Summary();
}
