// The dialog field operations on a real dialog: texts are typed into its
// controls, each operation is called, and the control is read back. The
// dialog procedure counts the edits' change notifications, so the number of
// writes per call is checked too. BILMEX_SMOKE_TEST: the same under --smoke.
#include <windows.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "tests/wine/check.h"
#include "tests/wine/field_dialog.h"

namespace {

// Control identifiers of the dialog in fields.rc.
constexpr int kDialog = 100;
constexpr int kEdit = 101;
constexpr int kLimitedEdit = 102;  // its text limit is 10
constexpr int kCombo = 103;
constexpr int kOtherEdit = 104;
constexpr int kNarrowCombo = 105;

const char* const kComboItems[] = {"1  Um",      "12 Doze",  "123 Cento",
                                   "abc Letras", "Abd Mais", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};

using field_dialog::Changes;
using field_dialog::Text;
using field_dialog::Type;

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageA(dialog, kLimitedEdit, EM_SETLIMITTEXT, 10, 0);
        for (const char* item : kComboItems) {
            SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessageA(dialog, kNarrowCombo, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(item));
        }
        return TRUE;
    }
    field_dialog::CountChange(message, wParam);
    return FALSE;
}

// The dialog of fields.rc.
class Dialog : public field_dialog::Dialog {
  public:
    Dialog() : field_dialog::Dialog(kDialog, DialogProc) {}
};

DateRec Today()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return DateRec{now.wYear, static_cast<int8_t>(now.wDay), static_cast<int8_t>(now.wMonth)};
}

std::string Printed(const char* format, int a, int b = 0, int c = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// ---- Date and time fields ------------------------------------------------

void TestMonthYearField(HWND dialog)
{
    const std::string thisYear = Printed("%04d", static_cast<int>(Today().year));
    const struct {
        const char* typed;
        std::string expected;
    } cases[] = {
        {"3", "03/" + thisYear},  // the year of the system's clock
        {"03/2024", "03/2024"},   // unchanged, and still written once
        {"03/24", ""},
        {"", ""},                    // an empty field is written back empty
        {"03/20245678", "03/2024"},  // read no further than 7 characters
    };
    for (const auto& c : cases) {
        const check::Trace trace(std::string("MonthYearField ") + c.typed);
        Type(dialog, kEdit, c.typed);
        CHECK(MonthYearField(dialog, kEdit) != 0);
        CHECK_EQ(Text(dialog, kEdit), c.expected);
        CHECK_EQ(Changes(kEdit), 1);
    }
    const check::Trace trace("MonthYearField without a control");
    CHECK_EQ(MonthYearField(dialog, 999), 0);  // no such control: nothing was set
}

void TestDateField(HWND dialog)
{
    const DateRec today = Today();
    const struct {
        const char* typed;
        int control;
        DateRec expected;
    } cases[] = {
        {"15", kEdit, {today.year, 15, today.month}},  // the system's clock
        {"1503202456", kEdit, {2024, 15, 3}},          // read no further than 10
        {"15/03/2024", kLimitedEdit, {2024, 15, 3}},   // unchanged, written once
        {"29/02/2023", kEdit, {0, 0, 0}},
        {"", kEdit, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const check::Trace trace(std::string("DateField ") + c.typed);
        Type(dialog, c.control, c.typed);
        const DateRec date = DateField(dialog, c.control);
        CHECK_EQ(date.year, c.expected.year);
        CHECK_EQ(date.month, c.expected.month);
        CHECK_EQ(date.day, c.expected.day);
        const std::string expected =
            c.expected.year == 0 ? std::string()
                                 : Printed("%02d/%02d/%04d", c.expected.day, c.expected.month,
                                           static_cast<int>(c.expected.year));
        CHECK_EQ(Text(dialog, c.control), expected);
        CHECK_EQ(Changes(c.control), 1);
    }
}

void TestTimeField(HWND dialog)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"9:3", "09:30"},
        {"24:00", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const check::Trace trace(std::string("TimeField ") + c.typed);
        Type(dialog, kEdit, c.typed);
        CHECK(TimeField(dialog, kEdit) != 0);
        CHECK_EQ(Text(dialog, kEdit), c.expected);
        CHECK_EQ(Changes(kEdit), 1);
    }
}

// ---- Code and identity fields --------------------------------------------

void TestCodeField(HWND dialog)
{
    const struct {
        const char* typed;
        int digits;
        const char* expected;
    } cases[] = {
        {"7", 3, "007"},
        {"7", 2, ""},
        {"007", 3, "007"},
    };
    for (const auto& c : cases) {
        const check::Trace trace(std::string("CodeField ") + c.typed + " in " +
                                 std::to_string(c.digits));
        Type(dialog, kEdit, c.typed);
        CHECK(CodeField(dialog, kEdit, c.digits) != 0);
        CHECK_EQ(Text(dialog, kEdit), c.expected);
        CHECK_EQ(Changes(kEdit), 2);  // the plain number, then the code
    }
}

void TestTaxpayerFields(HWND dialog)
{
    enum Operation { kCpf, kCnpj, kEither };
    const struct {
        Operation operation;
        const char* typed;
        int clearIfInvalid;
        int result;
        const char* expected;
        int writes;
    } cases[] = {
        {kCpf, "12345678909", 1, 1, "123.456.789-09", 1},
        {kCpf, "12345678900", 1, 0, "", 1},
        {kCpf, "12345678900", 0, 0, "12345678900", 0},  // left as typed, not written
        {kCnpj, "11222333000181", 1, 1, "11.222.333/0001-81", 1},
        {kCnpj, "12.abc.345/01de-35", 1, 1, "12.ABC.345/01DE-35", 1},
        {kCnpj, "11222333000180", 0, 0, "11222333000180", 0},
        {kEither, "12345678909", 0, 1, "123.456.789-09", 1},
        {kEither, "11222333000181", 0, 1, "11.222.333/0001-81", 1},
        {kEither, "12345", 0, 0, "", 1},
        // A valid alphanumeric CNPJ keeps its letters, though its digits
        // alone make a valid CPF: the control is read once, written once.
        {kEither, "69.06T.79X/T817-02", 0, 1, "69.06T.79X/T817-02", 1},
    };
    for (const auto& c : cases) {
        const check::Trace trace("taxpayer field " + std::to_string(c.operation) + " " + c.typed);
        Type(dialog, kEdit, c.typed);
        int result = -1;
        if (c.operation == kCpf) result = CpfField(dialog, kEdit, c.clearIfInvalid);
        if (c.operation == kCnpj) result = CnpjField(dialog, kEdit, c.clearIfInvalid);
        if (c.operation == kEither) result = CpfOrCnpjField(dialog, kEdit);
        CHECK_EQ(result, c.result);
        CHECK_EQ(Text(dialog, kEdit), c.expected);
        CHECK_EQ(Changes(kEdit), c.writes);
    }
    // The text limit of an edit stops typing, not the program's own writes.
    const check::Trace trace("CnpjField on the edit limited to 10");
    Type(dialog, kLimitedEdit, "11222333000181");
    CHECK_EQ(Text(dialog, kLimitedEdit), "11222333000181");
    CHECK_EQ(CnpjField(dialog, kLimitedEdit, 1), 1);
    CHECK_EQ(Text(dialog, kLimitedEdit), "11.222.333/0001-81");
}

void TestCepAndIntegerFields(HWND dialog)
{
    const struct {
        const char* typed;
        const char* expected;
    } ceps[] = {
        {"1310-1", "13101-000"},
        {"abc", ""},
    };
    for (const auto& c : ceps) {
        const check::Trace trace(std::string("CepField ") + c.typed);
        Type(dialog, kEdit, c.typed);
        CHECK(CepField(dialog, kEdit) != 0);
        CHECK_EQ(Text(dialog, kEdit), c.expected);
        CHECK_EQ(Changes(kEdit), 1);
    }

    const struct {
        const char* typed;
        int32_t value;
        const char* expected;
    } integers[] = {{"-42", -42, "-42"},
                    {"1234567890", 123456789, "123456789"}};  // read no further than 9
    for (const auto& c : integers) {
        const check::Trace trace(std::string("IntegerField ") + c.typed);
        Type(dialog, kEdit, c.typed);
        CHECK_EQ(IntegerField(dialog, kEdit), c.value);
        CHECK_EQ(Text(dialog, kEdit), c.expected);
    }

    const check::Trace trace("UnsignedField and SetLongField");
    Type(dialog, kEdit, "-42");
    CHECK_EQ(UnsignedField(dialog, kEdit), 42);
    CHECK_EQ(Text(dialog, kEdit), "42");

    Type(dialog, kEdit, "x");
    CHECK(SetLongField(dialog, kEdit, INT32_MIN) != 0);
    CHECK_EQ(Text(dialog, kEdit), "-2147483648");
    CHECK(SetLongField(dialog, kEdit, 7) != 0);
    CHECK_EQ(Text(dialog, kEdit), "7");
}

// ---- Combo boxes and focus -----------------------------------------------

void TestSelectComboByPrefix(HWND dialog)
{
    const struct {
        const char* typed;
        int length;
        int result;
        int selected;  // the list item selected afterwards, -1 for none
        const char* expected;
    } cases[] = {
        {"1", 3, 1, 0, "1  Um"},  // searched as "1" and two blanks
        {"12", 3, 1, 1, "12 Doze"},
        {"ABC", 3, 1, 3, "abc Letras"},  // the list search ignores case
        {"9", 3, 0, -1, "9  "},          // no item: the padded key is written
        {"1234", 4, 0, -1, "1234"},
        {"12345", 4, 0, -1, "1234"},  // only four characters are read
        {"", 3, 1, -1, ""},
        {"9", 0, 1, -1, "9"},  // a length of 0 reads nothing
        {"9", -5, 1, -1, "9"},
        // Above 20 counts as 20: the characters after the twentieth are not seen.
        {"abcdefghijklmnopqrst!!!!!", 25, 1, 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const auto& c : cases) {
        const check::Trace trace(std::string("SelectComboByPrefix ") + c.typed + " length " +
                                 std::to_string(c.length));
        SendDlgItemMessageA(dialog, kCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SetDlgItemTextA(dialog, kCombo, c.typed);
        CHECK_EQ(SelectComboByPrefix(dialog, kCombo, c.length), c.result);
        CHECK_EQ(SendDlgItemMessageA(dialog, kCombo, CB_GETCURSEL, 0, 0), c.selected);
        CHECK_EQ(Text(dialog, kCombo), c.expected);
    }
}

void TestSetComboDropWidth(HWND dialog)
{
    const check::Trace trace("SetComboDropWidth");
    SetDlgItemTextA(dialog, kNarrowCombo, "abcdef");
    SendDlgItemMessageA(dialog, kNarrowCombo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    CHECK_EQ(SetComboDropWidth(dialog, kNarrowCombo, 400), TRUE);
    CHECK_EQ(SendDlgItemMessageA(dialog, kNarrowCombo, CB_GETDROPPEDWIDTH, 0, 0), 400);
    DWORD start = 99, end = 99;
    SendDlgItemMessageA(dialog, kNarrowCombo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    CHECK_EQ(start, 0);
    CHECK_EQ(end, 0);
    CHECK_EQ(Text(dialog, kNarrowCombo), "abcdef");
    // A control that is no combo box answers CB_SETEDITSEL with no success.
    CHECK(SetComboDropWidth(dialog, 999, 400) == 0);
}

// The focus messages each subclassed edit receives, in order.
struct FocusLog {
    HWND window;
    WNDPROC original;
    std::vector<UINT> messages;
};
std::vector<FocusLog*> focusLogs;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (FocusLog* log : focusLogs) {
        if (log->window != window) continue;
        if (message == WM_KILLFOCUS || message == WM_SETFOCUS) log->messages.push_back(message);
        return CallWindowProcA(log->original, window, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Subclass(FocusLog& log, HWND window)
{
    log.window = window;
    focusLogs.push_back(&log);
    log.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
}

void Unsubclass(FocusLog& log)
{
    SetWindowLongPtrA(log.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(log.original));
    std::erase(focusLogs, &log);
}

void TestResendFocus(HWND dialog)
{
    const check::Trace trace("ResendFocus");
    Dialog other;
    CHECK(other.get() != nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    ShowWindow(other.get(), SW_SHOWNORMAL);
    SetFocus(GetDlgItem(dialog, kOtherEdit));
    CHECK(GetFocus() == GetDlgItem(dialog, kOtherEdit));

    FocusLog mine{}, theirs{};
    Subclass(mine, GetDlgItem(dialog, kOtherEdit));
    Subclass(theirs, GetDlgItem(other.get(), kOtherEdit));
    ResendFocus(dialog);
    CHECK(mine.messages == std::vector<UINT>({WM_KILLFOCUS, WM_SETFOCUS}));
    CHECK(theirs.messages.empty());
    CHECK(GetFocus() == GetDlgItem(dialog, kOtherEdit));  // the focus did not move

    // The identifier of the focused control is used with the given dialog,
    // whichever dialog holds the focus.
    SetFocus(GetDlgItem(other.get(), kOtherEdit));
    mine.messages.clear();
    theirs.messages.clear();
    ResendFocus(dialog);
    CHECK(mine.messages == std::vector<UINT>({WM_KILLFOCUS, WM_SETFOCUS}));
    CHECK(theirs.messages.empty());
    CHECK(GetFocus() == GetDlgItem(other.get(), kOtherEdit));

    Unsubclass(theirs);
    Unsubclass(mine);
    ShowWindow(other.get(), SW_HIDE);
    ShowWindow(dialog, SW_HIDE);
}

}  // namespace

int main()
{
    return field_dialog::RunTests(kDialog, DialogProc, [](HWND dialog) {
        TestMonthYearField(dialog);
        TestDateField(dialog);
        TestTimeField(dialog);
        TestCodeField(dialog);
        TestTaxpayerFields(dialog);
        TestCepAndIntegerFields(dialog);
        TestSelectComboByPrefix(dialog);
        TestSetComboDropWidth(dialog);
        TestResendFocus(dialog);
    });
}
