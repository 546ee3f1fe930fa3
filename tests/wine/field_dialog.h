// A modeless dialog from the test program's resources for the field tests:
// its owner, the change notifications its edits send (counted, so a test
// sees how many times a field wrote), and typing into and reading back a
// control. The dialog procedure passes its messages to CountChange.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "tests/wine/check.h"

namespace field_dialog {

// Change notifications of the controls 100 to 115.
inline std::array<int, 16> changes{};

// For the dialog procedure: counts an edit's EN_CHANGE.
inline void CountChange(UINT message, WPARAM wParam)
{
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE) return;
    const unsigned id = LOWORD(wParam) - 100u;
    if (id < changes.size()) ++changes[id];
}

inline int Changes(int control)
{
    return changes[static_cast<std::size_t>(control - 100)];
}

// The dialog procedure of a test whose dialog needs no set-up.
inline INT_PTR CALLBACK CountingProcedure(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    CountChange(message, wParam);
    return FALSE;
}

// Owns a modeless dialog; it need not be shown.
class Dialog {
  public:
    Dialog(int resource, DLGPROC procedure)
        : window_(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), nullptr,
                                     procedure, 0))
    {
    }
    ~Dialog()
    {
        if (window_) DestroyWindow(window_);
    }
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    HWND get() const { return window_; }

  private:
    HWND window_;
};

// The control's whole text, read into a buffer filled with garbage first.
inline std::string Text(HWND dialog, int control)
{
    std::array<char, 512> buffer;
    buffer.fill('#');
    const UINT length =
        GetDlgItemTextA(dialog, control, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), length);
}

// Types a text into a control and starts counting changes afresh.
inline void Type(HWND dialog, int control, const std::string& text)
{
    SetDlgItemTextA(dialog, control, text.c_str());
    changes.fill(0);
}

// A field test's whole run: makes the dialog, calls the tests on it and
// returns the program's exit code.
template <class Tests>
int RunTests(int resource, DLGPROC procedure, Tests tests)
{
    const Dialog dialog(resource, procedure);
    if (!dialog.get()) {
        std::printf("the dialog could not be made: error %lu\n", GetLastError());
        return 1;
    }
    tests(dialog.get());
    return check::Summary();
}

}  // namespace field_dialog
