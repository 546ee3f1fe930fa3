// Shared pieces of the Windows-side GDI tests (their checks are those of
// tests/wine/check.h): a canvas of a 32-bit DIB section in a memory DC, a
// driver thread that answers this process's message boxes, a count of the
// process's GDI objects, and what a drawing routine must leave in a device
// context.
#pragma once

#include <windows.h>
#include <winternl.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/detail/gdi.h"
#include "tests/wine/file_bytes.h"

namespace gdi_check {

// ---- A canvas: a 32-bit top-down DIB section in a memory DC ----------------

inline constexpr std::uint32_t kMarker = 0x123456;  // untouched pixels

inline std::uint32_t Rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

// The header of a 32-bit top-down device-independent bitmap.
inline BITMAPINFO TopDownDib(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

class Canvas {
  public:
    Canvas(int width, int height) : width_(width), height_(height)
    {
        const BITMAPINFO info = TopDownDib(width, height);
        void* bits = nullptr;
        bitmap_ = Bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        dc_ = bilmex::detail::MemoryDC(CreateCompatibleDC(nullptr));
        previous_ = SelectObject(dc_.get(), bitmap_.get());
        Fill(kMarker);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() { SelectObject(dc_.get(), previous_); }
    HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    void Fill(std::uint32_t value)
    {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = value;
    }
    std::uint32_t At(int x, int y) const
    {
        GdiFlush();
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
        return bits_[y * width_ + x] & 0xFFFFFF;
    }
    // Number of pixels of one colour in a rectangle.
    int Count(std::uint32_t value, int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += At(x, y) == value;
        return n;
    }
    bool Save(const std::string& path) const
    {
        GdiFlush();
        BITMAPFILEHEADER file{};
        const BITMAPINFO info = TopDownDib(width_, height_);
        const auto size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + static_cast<DWORD>(size);
        std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
        bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
        bytes.append(reinterpret_cast<const char*>(bits_), size);
        return file_bytes::WriteBytes(path, bytes);
    }

  private:
    using Bitmap = bilmex::detail::GdiObject<HBITMAP>;
    int width_;
    int height_;
    Bitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    bilmex::detail::MemoryDC dc_;
    HGDIOBJ previous_ = nullptr;
};

// ---- Message boxes: a driver thread closes them and notes what they said --

struct SeenBox {
    std::string caption;
    std::string text;
};

class BoxDriver {
  public:
    explicit BoxDriver(std::vector<std::string> captions) : captions_(std::move(captions))
    {
        thread_ = bilmex::detail::KernelHandle(
            CreateThread(nullptr, 0, &BoxDriver::Run, this, 0, nullptr));
    }
    BoxDriver(const BoxDriver&) = delete;
    BoxDriver& operator=(const BoxDriver&) = delete;
    ~BoxDriver()
    {
        stop_ = true;
        WaitForSingleObject(thread_.get(), INFINITE);
    }
    // What the boxes said so far; waits a little for one still on its way.
    std::vector<SeenBox> Seen()
    {
        Sleep(50);
        EnterCriticalSection(&lock_);
        auto copy = seen_;
        LeaveCriticalSection(&lock_);
        return copy;
    }
    void Clear()
    {
        EnterCriticalSection(&lock_);
        seen_.clear();
        LeaveCriticalSection(&lock_);
    }

  private:
    static DWORD WINAPI Run(void* self)
    {
        static_cast<BoxDriver*>(self)->Loop();
        return 0;
    }
    void Loop()
    {
        while (!stop_) {
            for (const auto& caption : captions_) {
                HWND box = FindWindowA("#32770", caption.c_str());
                if (!box) continue;
                // Child processes show their own boxes; those are theirs.
                DWORD process = 0;
                GetWindowThreadProcessId(box, &process);
                if (process != GetCurrentProcessId()) continue;
                char text[256] = "(none)";
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                EnterCriticalSection(&lock_);
                seen_.push_back({caption, text});
                LeaveCriticalSection(&lock_);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                // Wait until it is gone so that it is counted once.
                for (int i = 0; i < 200 && IsWindow(box); ++i) Sleep(5);
            }
            Sleep(5);
        }
    }

    struct Lock {
        Lock() { InitializeCriticalSection(&section); }
        ~Lock() { DeleteCriticalSection(&section); }
        CRITICAL_SECTION section;
    };
    Lock lockOwner_;
    CRITICAL_SECTION& lock_ = lockOwner_.section;
    std::vector<std::string> captions_;
    std::vector<SeenBox> seen_;
    std::atomic<bool> stop_{false};
    bilmex::detail::KernelHandle thread_;
};

// Wine's GetGuiResources gives 0 for GR_GDIOBJECTS. There the count comes
// from the process's GDI handle table, which Wine keeps like Windows does in
// PEB.GdiSharedHandleTable: 24-byte entries, the object type in byte 14, 0
// for a free entry. The table count is used only after it has been seen to
// follow one pen being made and deleted.
struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
};
static_assert(sizeof(GdiHandleEntry) == 24);

inline int CountHandleTable()
{
#ifdef _WIN64
    constexpr std::size_t kTableOffset = 0xF8;
#else
    constexpr std::size_t kTableOffset = 0x94;
#endif
    // The intrinsic behind NtCurrentTeb reads through a null-based pointer
    // that GCC takes for an empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    const auto* peb = reinterpret_cast<const char*>(NtCurrentTeb()->ProcessEnvironmentBlock);
#pragma GCC diagnostic pop
    const GdiHandleEntry* table = nullptr;
    std::memcpy(&table, peb + kTableOffset, sizeof table);
    if (!table) return -1;
    int n = 0;
    for (int i = 0; i < 0x10000; ++i) n += table[i].type != 0;
    return n;
}

enum class GdiCount { kUnknown, kGuiResources, kHandleTable, kNone };
inline GdiCount gdiCount = GdiCount::kUnknown;

// The process's GDI objects now, or -1 when there is no way to count them.
inline int GdiObjects()
{
    if (gdiCount == GdiCount::kUnknown) {
        gdiCount = GdiCount::kNone;
        if (GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) > 0) {
            gdiCount = GdiCount::kGuiResources;
        } else {
            const int before = CountHandleTable();
            HPEN pen = CreatePen(PS_SOLID, 1, 0);
            const int during = CountHandleTable();
            DeleteObject(pen);
            if (before > 0 && during == before + 1 && CountHandleTable() == before)
                gdiCount = GdiCount::kHandleTable;
        }
        std::printf("GDI objects counted by %s\n",
                    gdiCount == GdiCount::kGuiResources  ? "GetGuiResources"
                    : gdiCount == GdiCount::kHandleTable ? "the GDI handle table"
                                                         : "nothing");
    }
    if (gdiCount == GdiCount::kGuiResources)
        return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    if (gdiCount == GdiCount::kHandleTable) return CountHandleTable();
    return -1;
}

// What a drawing routine must leave in a device context as it found it.
struct DcState {
    HGDIOBJ pen, brush, font, bitmap;
    int bkMode;
    COLORREF textColour;
};

inline DcState StateOf(HDC dc)
{
    return {GetCurrentObject(dc, OBJ_PEN),
            GetCurrentObject(dc, OBJ_BRUSH),
            GetCurrentObject(dc, OBJ_FONT),
            GetCurrentObject(dc, OBJ_BITMAP),
            GetBkMode(dc),
            GetTextColor(dc)};
}

}  // namespace gdi_check
