// Prints the texts of the running demo's fields, one "id=text" line each,
// read from the controls by the window manager (GetDlgItemTextA), so a test
// sees what the user sees. Exit code 2 when the dialog is not found.
#include <windows.h>

#include <cstdio>

#include "demo/demo_ids.h"

namespace {

constexpr int kFields[] = {IDC_DATE, IDC_MONTH_YEAR, IDC_TIME,     IDC_TAX_ID, IDC_CEP,
                           IDC_CODE, IDC_AMOUNT,     IDC_QUANTITY, IDC_STATE,  IDC_SUMMARY};

}  // namespace

int main()
{
    // "#32770" is the window class of every dialog box.
    HWND dialog = FindWindowA("#32770", DEMO_DIALOG_CAPTION);
    if (dialog == nullptr) {
        std::fprintf(stderr, "dialog \"%s\" not found\n", DEMO_DIALOG_CAPTION);
        return 2;
    }
    for (int control : kFields) {
        char text[512];
        text[0] = '\0';
        GetDlgItemTextA(dialog, control, text, static_cast<int>(sizeof text));
        std::printf("%d=%s\n", control, text);
    }
    HWND focus = nullptr;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) focus = info.hwndFocus;
    std::printf("focus=%d\n", focus != nullptr ? GetDlgCtrlID(focus) : 0);
    return 0;
}
