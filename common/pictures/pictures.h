/* Pictures: finding a picture file by its base name, loading it into a
 * bitmap, and drawing bitmaps and pictures into boxes. */
#ifndef BILMEX_PICTURES_H
#define BILMEX_PICTURES_H

#include "../export.h"

#ifdef _WIN32
#include <windows.h>

BILMEX_BEGIN_DECLS

/* The name buffer of FindPictureFile has room for five more
 * characters and the terminator. LoadPicture's bitmap is the caller's; files
 * other than bitmap files are read by Q06.dll, taken only from the program's
 * own folder or the system folders. Either reads a picture file once, whole,
 * and makes the bitmap of the bytes it has checked. A bitmap given to
 * DrawPictureInBox stays the caller's. */
int32_t FindPictureFile(char* name);
HBITMAP LoadPicture(HWND window, const char* name);
void DrawBitmapResource(HDC dc, HINSTANCE instance, const char* resourceName, int32_t x, int32_t y,
                        int32_t align);
int32_t DrawPictureInBox(HWND window, HDC dc, HBITMAP bitmap, const char* name, int32_t left,
                         int32_t top, int32_t width, int32_t height, int32_t align, int32_t frame,
                         int32_t mode);

BILMEX_END_DECLS
#endif /* _WIN32 */

#endif /* BILMEX_PICTURES_H */
