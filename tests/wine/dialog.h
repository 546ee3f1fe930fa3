// The dialogs of the field tests: a modeless dialog made from the test
// program's resources and owned for the test (it need not be shown), and
// the text of a control as the user would see it.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace test_dialog {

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
    std::array<char, 256> buffer;
    buffer.fill('#');
    const UINT length =
        GetDlgItemTextA(dialog, control, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), length);
}

}  // namespace test_dialog
