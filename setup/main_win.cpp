// The setup program's entry point: one hidden pop-up window, the start
// command sent to it synchronously, and a message loop that ends at once.
#include <cstdint>
#include <optional>

#include "setup/win32.h"

// The catalogue row this program serves; the build makes one program per row.
#ifndef BILMEX_SETUP_PRODUCT
#define BILMEX_SETUP_PRODUCT 1
#endif
static_assert(BILMEX_SETUP_PRODUCT >= 1 && BILMEX_SETUP_PRODUCT <= 6, "a catalogue row, 1 to 6");

namespace {

constexpr WORD kRunSetupCommand = 100;

// The command text as the entry point hands it to its own start command.
const char* startCommandText = nullptr;
std::optional<setup::StartCommandGate> startCommandGate;

void RunStartCommand(HWND window, const char* commandText)
{
    setup::Win32System system;
    setup::RunCatalogueSetup(system, window, BILMEX_SETUP_PRODUCT,
                             setup::StartModeFromText(commandText));
}

LRESULT CALLBACK InstallWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_COMMAND:
            // Another program may send or post this command to the window
            // while the report box is up: only the entry point's own command
            // runs the setup, and the text it reads is the one it was given.
            if (LOWORD(wParam) == kRunSetupCommand && startCommandGate &&
                startCommandGate->Admit(static_cast<std::uintptr_t>(lParam),
                                        InSendMessage() != FALSE)) {
                RunStartCommand(window, startCommandText);
                DestroyWindow(window);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

ATOM RegisterInstallClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = 0;
    windowClass.lpfnWndProc = InstallWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hIconSm = LoadIconA(nullptr, IDI_INFORMATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "MyWin";
    return RegisterClassExA(&windowClass);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    // The runtime's own command text treats codes above 127 as blanks; the
    // command text is taken from the command line by the runtime's rule.
    const char* commandText = setup::CommandTextOf(GetCommandLineA());
    startCommandText = commandText;
    startCommandGate.emplace(reinterpret_cast<std::uintptr_t>(commandText));
    if (RegisterInstallClass(instance) == 0) return 0;
    HWND window = CreateWindowExA(0, "MyWin", "Install", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                                  0, 0, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        // No window to send the start command to, and so no quit request
        // would ever come: run the setup without an owner and end.
        RunStartCommand(nullptr, commandText);
        return 0;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    SendMessageA(window, WM_COMMAND, kRunSetupCommand, reinterpret_cast<LPARAM>(commandText));
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
