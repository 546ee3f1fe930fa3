// Scoped owners for the device contexts, GDI objects, icons and modules that
// the picture and decoration routines make for themselves.
#pragma once

#include <windows.h>

#include <utility>

namespace bilmex::detail {

// A handle released by Release(handle) when the owner goes.
template <typename Handle, auto Release>
class Owned {
  public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Owned()
    {
        if (handle_) Release(handle_);
    }
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Gives the handle up without releasing it.
    Handle release() { return std::exchange(handle_, nullptr); }

  private:
    Handle handle_ = nullptr;
};

template <typename Object>
void DeleteGdiObject(Object object)
{
    DeleteObject(object);
}
inline void DeleteMemoryDC(HDC dc)
{
    DeleteDC(dc);
}
inline void DestroyIconHandle(HICON icon)
{
    DestroyIcon(icon);
}
inline void FreeLibraryModule(HMODULE module)
{
    FreeLibrary(module);
}

template <typename Object>
using GdiObject = Owned<Object, DeleteGdiObject<Object>>;
using MemoryDC = Owned<HDC, DeleteMemoryDC>;
using IconHandle = Owned<HICON, DestroyIconHandle>;
using LibraryModule = Owned<HMODULE, FreeLibraryModule>;

// The display context of a window, given back with ReleaseDC.
class WindowDC {
  public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC()
    {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// SelectObject's failure value, HGDI_ERROR, written without the macro's sign
// conversion.
inline bool Selected(HGDIOBJ previous)
{
    return previous && previous != reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1));
}

// Selects an object into a device context and selects the previous one back
// when it goes, so that the object can be deleted after it.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr)
    {
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection()
    {
        if (Selected(previous_)) SelectObject(dc_, previous_);
    }
    bool selected() const { return Selected(previous_); }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace bilmex::detail
