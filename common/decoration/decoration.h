/* Window decoration and dialog utilities: the painted window header, dialog
 * fonts and placement, the busy state and the message pump. */
#ifndef BILMEX_DECORATION_H
#define BILMEX_DECORATION_H

#include "../export.h"

#ifdef _WIN32
#include <windows.h>

BILMEX_BEGIN_DECLS

void PaintWindowHeader(HWND window, HDC dc, HINSTANCE instance, const char* title, int32_t number,
                       const char* label);
void SetDialogFonts(HWND dialog);
/* The font that SetFixedFont gives a control is not released by it. */
void SetFixedFont(HWND dialog, int32_t control);
void PlaceDialogOverParent(HWND dialog);
void SetBusyState(HWND dialog, int32_t control, int32_t ready);
int32_t PumpMessages(HWND window, int32_t interruptible);

BILMEX_END_DECLS
#endif /* _WIN32 */

#endif /* BILMEX_DECORATION_H */
