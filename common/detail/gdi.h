// Scoped owners for the device contexts, GDI objects and icons that the
// picture and decoration routines make for themselves, on the owners of
// common/detail/owners.h.
#pragma once

#include <windows.h>

#include "common/detail/owners.h"

namespace bilmex::detail {

inline bool DeleteGdiObject(HGDIOBJ object)
{
    return DeleteObject(object) != 0;
}
inline bool DeleteMemoryDC(HDC dc)
{
    return DeleteDC(dc) != 0;
}
inline bool DestroyIconHandle(HICON icon)
{
    return DestroyIcon(icon) != 0;
}
template <typename Object>
bool DeleteTypedGdiObject(Object object)
{
    return DeleteGdiObject(object);
}

template <typename Object>
using GdiObject = Owned<Object, DeleteTypedGdiObject<Object>>;
using MemoryDC = Owned<HDC, DeleteMemoryDC>;
using IconHandle = Owned<HICON, DestroyIconHandle>;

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
