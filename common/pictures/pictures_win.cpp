// Pictures on the Windows graphics device interface: finding a picture file,
// loading it (bitmap files directly, other formats through Q06.dll) and
// drawing it into a box. Where it goes is worked out in pictures.cpp; what a
// picture file must be before a bitmap is made of it, in picture_check.cpp.
#include <cstring>

#include "common/bilmex.h"
#include "common/detail/gdi.h"
#include "common/detail/geometry.h"
#include "common/detail/paths.h"
#include "common/pictures/detail/picture_bytes.h"

namespace {

using namespace bilmex::detail;

constexpr const char* kExtensions[] = {"jpg", "jpeg", "jpe", "jfif", "gif", "dib", "bmp"};

constexpr COLORREF kPlaceholderFill = RGB(255, 255, 200);
constexpr COLORREF kScreenOuterPen = RGB(0, 0, 255);
constexpr COLORREF kPrinterOuterPen = RGB(0, 0, 0);
constexpr COLORREF kInnerPen = RGB(0, 255, 0);
constexpr COLORREF kPlaceholderText = RGB(0, 0, 255);
constexpr char kPlaceholder[] = "Foto";

constexpr std::int32_t kPrinterMode = 1;
constexpr std::int32_t kCropMode = 9;
constexpr std::int32_t kFramed = 1;
constexpr std::int32_t kBlackBox = 10;

// The external decoder: a window for its messages and a file name; the
// bitmap it returns is the caller's.
using LoadImage2Function = HBITMAP(__cdecl*)(HWND, const char*);

// An ordinary file: not a folder, not hidden, not a system entry, not a
// device.
bool IsOrdinaryFile(const char* name)
{
    const DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                                   FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    return (attributes & kNotOrdinary) == 0;
}

// A bitmap file, read once: its DIB section is made by the library itself
// from the bytes the check has judged, as the system's loader would make it
// (LR_CREATEDIBSECTION: the file's own depth and colours), so that no loader
// opens the name again and reads what another program put there since.
HBITMAP LoadBitmapFile(const char* name)
{
    const PictureBytes file(name);
    if (!file) return nullptr;
    return DibSectionOfBitmap(file.bytes());
}

void ShowError(HWND window, const char* text)
{
    MessageBoxA(window, text, "Erro", MB_OK | MB_ICONERROR);
}

// Q06.dll from the program's own folder or the system folders only: a bare
// name would also search the current folder, where anyone may have put a
// library of that name. Systems without the search flags (ERROR_INVALID_
// PARAMETER) get the full path of the program's folder instead.
HMODULE LoadPictureLibrary()
{
    constexpr char kLibrary[] = "Q06.dll";
    HMODULE module = LoadLibraryExA(
        kLibrary, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    char* slash = std::strrchr(path, '\\');
    if (!slash || static_cast<std::size_t>(slash + 1 - path) + sizeof kLibrary > MAX_PATH)
        return nullptr;
    std::memcpy(slash + 1, kLibrary, sizeof kLibrary);
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HBITMAP LoadThroughLibrary(HWND window, const char* name)
{
    LibraryModule library(LoadPictureLibrary());
    if (!library) {
        ShowError(window, "Erro ao carregar Q06.dll");
        return nullptr;
    }
    // Through void* because a FARPROC has no arguments of its own.
    const auto loadImage2 = reinterpret_cast<LoadImage2Function>(
        reinterpret_cast<void*>(GetProcAddress(library.get(), "_LoadImage2")));
    if (!loadImage2) {
        ShowError(window, "Erro ao carregar a fun\xE7\xE3o LoadImage2.");
        return nullptr;
    }
    return loadImage2(window, name);
}

// Coordinate sums that cannot overflow.
int Sum(std::int64_t a, std::int64_t b)
{
    return Saturate(a + b);
}

Extent BitmapExtent(HBITMAP bitmap)
{
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

// Rectangle() with a fresh solid brush; the outline is the current pen's.
void FillWithBrush(HDC dc, COLORREF colour, int left, int top, int right, int bottom)
{
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    Selection selected(dc, brush.get());
    Rectangle(dc, left, top, right, bottom);
}

void OutlineWithPen(HDC dc, COLORREF colour, int width, int left, int top, int right, int bottom)
{
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, width, colour));
    Selection selected(dc, pen.get());
    Rectangle(dc, left, top, right, bottom);
}

// Resolution of the screen that the picture's pixels were meant for; 0 when
// the mode does not scale.
Point ScreenDpi(HWND window, std::int32_t mode)
{
    if (mode != kPrinterMode) return {0, 0};
    WindowDC screen(window);
    if (!screen.get()) return {0, 0};
    return {GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY)};
}

void CopyStretched(HDC dc, HBITMAP bitmap, const SourceRect& source, int left, int top, int width,
                   int height)
{
    MemoryDC memory(CreateCompatibleDC(dc));
    if (!memory) return;
    Selection selected(memory.get(), bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, left, top, width, height, memory.get(), source.x, source.y, source.width,
               source.height, SRCCOPY);
}

struct Box {
    Point corner;
    Extent size;
};

// The picture part: black box, placement and the stretched copy. Returns
// where the picture went.
Box DrawPicture(HWND window, HDC dc, HBITMAP bitmap, const char* name, Point corner, Extent box,
                std::int32_t align, std::int32_t frame, std::int32_t mode)
{
    PictureRequest request{};
    request.picture = BitmapExtent(bitmap);
    if (mode == kCropMode && name) request.crop = ParseCrop(name);
    request.screenDpi = ScreenDpi(window, mode);
    request.targetDpi = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    request.corner = corner;
    request.box = box;
    request.align = align;
    const PictureLayout layout = LayoutPicture(request);

    if (frame == kBlackBox)
        FillWithBrush(dc, RGB(0, 0, 0), corner.x, corner.y, Sum(corner.x, layout.box.width),
                      Sum(corner.y, layout.box.height));

    const Point at = layout.corner;
    const Extent size = layout.drawn;
    if (frame == kFramed) {
        const std::int32_t m = FrameInset(mode);
        CopyStretched(dc, bitmap, layout.source, Sum(at.x, m), Sum(at.y, m),
                      Sum(size.width, -2 * m), Sum(size.height, -2 * m));
    } else {
        CopyStretched(dc, bitmap, layout.source, at.x, at.y, size.width, size.height);
    }
    return {at, size};
}

void WritePlaceholderText(HDC dc, Point at)
{
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, kPlaceholderText);
    TextOutA(dc, at.x, at.y, kPlaceholder, 4);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void OutlineWithPen(HDC dc, COLORREF colour, int width, const Rect32& r)
{
    OutlineWithPen(dc, colour, width, r.left, r.top, r.right, r.bottom);
}

// Style 1: the frame around the picture, or the placeholder box.
void DrawFrame(HDC dc, const Box& box, bool drawn, std::int32_t mode)
{
    const int penWidth = FramePenWidth(GetDeviceCaps(dc, LOGPIXELSY));
    const bool printer = mode == kPrinterMode;
    GdiObject<HBRUSH> fill(drawn || printer ? nullptr : CreateSolidBrush(kPlaceholderFill));
    // The hollow brush is a stock object: selected, never deleted.
    Selection brush(dc, fill ? static_cast<HGDIOBJ>(fill.get()) : GetStockObject(HOLLOW_BRUSH));
    SIZE extent{};
    if (!drawn) GetTextExtentPoint32A(dc, kPlaceholder, 4, &extent);
    const FrameLayout frame = LayoutFrame(box.corner, box.size, {extent.cx, extent.cy});
    OutlineWithPen(dc, printer ? kPrinterOuterPen : kScreenOuterPen, penWidth, frame.outer);
    if (!printer) OutlineWithPen(dc, kInnerPen, penWidth, frame.inner);
    if (!drawn) WritePlaceholderText(dc, frame.text);
}

}  // namespace

extern "C" int32_t FindPictureFile(char* name)
{
    const std::size_t length = std::strlen(name);
    for (const char* extension : kExtensions) {
        // ".%s" at the end of the base name, over the previous attempt.
        name[length] = '.';
        std::memcpy(name + length + 1, extension, std::strlen(extension) + 1);
        if (IsOrdinaryFile(name)) return 1;
    }
    return 0;
}

extern "C" HBITMAP LoadPicture(HWND window, const char* name)
{
    if (!name) return nullptr;
    if (EndsWithPath(name, "bmp")) return LoadBitmapFile(name);
    if (!IsOrdinaryFile(name)) return nullptr;
    return LoadThroughLibrary(window, name);
}

extern "C" void DrawBitmapResource(HDC dc, HINSTANCE instance, const char* resourceName, int32_t x,
                                   int32_t y, int32_t align)
{
    GdiObject<HBITMAP> bitmap(LoadBitmapA(instance, resourceName));
    if (!bitmap) return;
    const Extent size = BitmapExtent(bitmap.get());
    MemoryDC memory(CreateCompatibleDC(dc));
    if (!memory) return;
    Selection selected(memory.get(), bitmap.get());
    BitBlt(dc, AlignBitmapLeft(x, size.width, align), y, size.width, size.height, memory.get(), 0,
           0, SRCCOPY);
}

extern "C" int32_t DrawPictureInBox(HWND window, HDC dc, HBITMAP bitmap, const char* name,
                                    int32_t left, int32_t top, int32_t width, int32_t height,
                                    int32_t align, int32_t frame, int32_t mode)
{
    // A bitmap loaded here is this call's; the caller's stays the caller's.
    GdiObject<HBITMAP> loaded(bitmap ? nullptr : LoadPicture(window, name));
    const HBITMAP picture = bitmap ? bitmap : loaded.get();

    // Without a picture the placeholder and the black box use the sizes as
    // passed, the corner unmoved.
    Box box{{left, top}, {width, height}};
    const bool drawn = picture != nullptr;
    if (drawn)
        box = DrawPicture(window, dc, picture, name, {left, top}, {width, height}, align, frame,
                          mode);

    if (frame == kFramed) {
        DrawFrame(dc, box, drawn, mode);
    } else if (frame == kBlackBox && !drawn) {
        FillWithBrush(dc, RGB(0, 0, 0), left, top, Sum(left, width), Sum(top, height));
    }
    return drawn ? 1 : 0;
}
