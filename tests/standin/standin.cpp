// A stand-in for a product's program, packed by the installers when the real
// program is not at hand: one window titled with the product's display name
// from the catalogue, which ends the program when it is asked to close.
#include <windows.h>

#include "setup/setup.h"

#ifndef BILMEX_STANDIN_PRODUCT
#error "BILMEX_STANDIN_PRODUCT names the catalogue row, 1 to 6"
#endif

namespace {

LRESULT CALLBACK StandInWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    const setup::ProductEntry& row = setup::ProductCatalogue()[BILMEX_STANDIN_PRODUCT - 1];
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = StandInWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "BilmexStandIn";
    if (RegisterClassExA(&windowClass) == 0) return 1;
    HWND window =
        CreateWindowExA(0, "BilmexStandIn", row.displayName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 480, 240, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, showCommand);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
