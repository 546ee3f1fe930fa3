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
#include "tests/wine/dialog.h"

namespace {

int failures = 0;
// The case being run, printed with each failure.
std::string context;

#define CHECK(cond) Check((cond), #cond, __FILE__, __LINE__)
#define CHECK_TEXT(seen, expected) CheckText((seen), (expected), #seen, __FILE__, __LINE__)
#define CHECK_INT(seen, expected) CheckInt((seen), (expected), #seen, __FILE__, __LINE__)

void Check(bool ok, const char* what, const char* file, int line)
{
    if (ok) return;
    ++failures;
    std::printf("%s:%d: [%s] failed: %s\n", file, line, context.c_str(), what);
}

void CheckText(const std::string& seen, const std::string& expected, const char* what,
               const char* file, int line)
{
    if (seen == expected) return;
    ++failures;
    std::printf("%s:%d: [%s] %s is \"%s\", expected \"%s\"\n", file, line, context.c_str(), what,
                seen.c_str(), expected.c_str());
}

void CheckInt(long long seen, long long expected, const char* what, const char* file, int line)
{
    if (seen == expected) return;
    ++failures;
    std::printf("%s:%d: [%s] %s is %lld, expected %lld\n", file, line, context.c_str(), what, seen,
                expected);
}

// Control identifiers of the dialog in fields.rc.
constexpr int kDialog = 100;
constexpr int kEdit = 101;
constexpr int kLimitedEdit = 102;  // its text limit is 10
constexpr int kCombo = 103;
constexpr int kOtherEdit = 104;
constexpr int kNarrowCombo = 105;

const char* const kComboItems[] = {"1  Um",      "12 Doze",  "123 Cento",
                                   "abc Letras", "Abd Mais", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};

// Change notifications per control, counted by the dialog procedure.
std::array<int, 16> changes{};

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
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        const unsigned id = LOWORD(wParam) - 100u;
        if (id < changes.size()) ++changes[id];
    }
    return FALSE;
}

int Changes(int control)
{
    return changes[static_cast<std::size_t>(control - 100)];
}

using test_dialog::Text;

// The dialog of fields.rc.
class Dialog : public test_dialog::Dialog {
  public:
    Dialog() : test_dialog::Dialog(kDialog, DialogProc) {}
};

// Types a text into a control and starts counting its changes afresh.
void Type(HWND dialog, int control, const char* text)
{
    SetDlgItemTextA(dialog, control, text);
    changes.fill(0);
}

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
        {"3", "03/" + thisYear},
        {"13", "13/" + thisYear},
        {"032024", "03/2024"},
        {"3-2024", "03/2024"},
        {"03/2024", "03/2024"},  // unchanged, and still written once
        {"03/24", ""},
        {"12/2101", ""},
        {"1/1000", "01/1000"},
        {"", ""},  // an empty field is written back empty
        {"03/20245678", "03/2024"},
    };
    for (const auto& c : cases) {
        context = std::string("MonthYearField ") + c.typed;
        Type(dialog, kEdit, c.typed);
        CHECK(MonthYearField(dialog, kEdit) != 0);
        CHECK_TEXT(Text(dialog, kEdit), c.expected);
        CHECK_INT(Changes(kEdit), 1);
    }
    context = "MonthYearField without a control";
    CHECK_INT(MonthYearField(dialog, 999), 0);  // no such control: nothing was set
}

void TestDateField(HWND dialog)
{
    const DateRec today = Today();
    const struct {
        const char* typed;
        int control;
        DateRec expected;
    } cases[] = {
        {"15", kEdit, {today.year, 15, today.month}},
        {"15032024", kEdit, {2024, 15, 3}},
        {"5/3/2024", kEdit, {2024, 5, 3}},
        {"1503202456", kEdit, {2024, 15, 3}},
        {"15/00/2024", kEdit, {2024, 15, today.month}},
        {"15/03/0000", kEdit, {today.year, 15, 3}},
        {"29/02/2100", kEdit, {2100, 29, 2}},
        {"15/03/2024", kLimitedEdit, {2024, 15, 3}},  // unchanged, written once
        {"15/03/24", kEdit, {0, 0, 0}},
        {"29/02/2023", kEdit, {0, 0, 0}},
        {"31/04/2024", kLimitedEdit, {0, 0, 0}},
        {" 15/03/2024", kEdit, {0, 0, 0}},
        {"", kEdit, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        context = std::string("DateField ") + c.typed;
        Type(dialog, c.control, c.typed);
        const DateRec date = DateField(dialog, c.control);
        CHECK_INT(date.year, c.expected.year);
        CHECK_INT(date.month, c.expected.month);
        CHECK_INT(date.day, c.expected.day);
        const std::string expected =
            c.expected.year == 0 ? std::string()
                                 : Printed("%02d/%02d/%04d", c.expected.day, c.expected.month,
                                           static_cast<int>(c.expected.year));
        CHECK_TEXT(Text(dialog, c.control), expected);
        CHECK_INT(Changes(c.control), 1);
    }
}

void TestTimeField(HWND dialog)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"9", "09:00"},    {"9:3", "09:30"},   {"1:5", "01:50"}, {"123", "12:30"},
        {"1234", "12:34"}, {"23:59", "23:59"}, {"24:00", ""},    {"12:60", ""},
        {"930", ""},       {":30", ""},        {" 9", ""},       {"", ""},
    };
    for (const auto& c : cases) {
        context = std::string("TimeField ") + c.typed;
        Type(dialog, kEdit, c.typed);
        CHECK(TimeField(dialog, kEdit) != 0);
        CHECK_TEXT(Text(dialog, kEdit), c.expected);
        CHECK_INT(Changes(kEdit), 1);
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
        {"7", 3, "007"},    {"0", 3, "001"},       {"", 3, "001"},
        {"1000", 3, "001"}, {"-25", 3, "025"},     {"1000000", 6, "000001"},
        {"42", 4, "0042"},  {"99999", 5, "99999"}, {"7", 2, ""},
        {"7", 7, ""},       {"007", 3, "007"},
    };
    for (const auto& c : cases) {
        context = std::string("CodeField ") + c.typed + " in " + std::to_string(c.digits);
        Type(dialog, kEdit, c.typed);
        CHECK(CodeField(dialog, kEdit, c.digits) != 0);
        CHECK_TEXT(Text(dialog, kEdit), c.expected);
        CHECK_INT(Changes(kEdit), 2);  // the plain number, then the code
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
        {kCpf, "123.456.789-09", 0, 1, "123.456.789-09", 1},
        {kCpf, "12345678900", 1, 0, "", 1},
        {kCpf, "12345678900", 0, 0, "12345678900", 0},  // left as typed, not written
        {kCpf, "1234567890", 1, 0, "", 1},
        {kCpf, "00000000000", 1, 1, "000.000.000-00", 1},
        {kCpf, "1a2b3c4d5e6f78909", 1, 1, "123.456.789-09", 1},
        {kCnpj, "11222333000181", 1, 1, "11.222.333/0001-81", 1},
        {kCnpj, "11222333000180", 1, 0, "", 1},
        {kCnpj, "11222333000180", 0, 0, "11222333000180", 0},
        {kCnpj, "12ABC34501DE35", 1, 1, "12.ABC.345/01DE-35", 1},
        {kCnpj, "12.abc.345/01de-35", 1, 1, "12.ABC.345/01DE-35", 1},
        {kCnpj, "12ABC34501DE36", 1, 0, "", 1},
        {kEither, "12345678909", 0, 1, "123.456.789-09", 1},
        {kEither, "11222333000181", 0, 1, "11.222.333/0001-81", 1},
        {kEither, "12ABC34501DE35", 0, 1, "12.ABC.345/01DE-35", 1},
        {kEither, "12345", 0, 0, "", 1},
        // A valid alphanumeric CNPJ keeps its letters, though its digits
        // alone make a valid CPF.
        {kEither, "69.06T.79X/T817-02", 0, 1, "69.06T.79X/T817-02", 1},
        {kEither, "12AB345C000000", 0, 1, "12.AB3.45C/0000-00", 1},
        {kEither, "12AB345C000099", 0, 0, "", 1},
        {kEither, "1a2b3c4d5e6f78909", 0, 1, "123.456.789-09", 1},
        {kEither, "69067981702", 0, 1, "690.679.817-02", 1},
    };
    for (const auto& c : cases) {
        context = "taxpayer field " + std::to_string(c.operation) + " " + c.typed;
        Type(dialog, kEdit, c.typed);
        int result = -1;
        if (c.operation == kCpf) result = CpfField(dialog, kEdit, c.clearIfInvalid);
        if (c.operation == kCnpj) result = CnpjField(dialog, kEdit, c.clearIfInvalid);
        if (c.operation == kEither) result = CpfOrCnpjField(dialog, kEdit);
        CHECK_INT(result, c.result);
        CHECK_TEXT(Text(dialog, kEdit), c.expected);
        CHECK_INT(Changes(kEdit), c.writes);
    }
    // The text limit of an edit stops typing, not the program's own writes.
    context = "CnpjField on the edit limited to 10";
    Type(dialog, kLimitedEdit, "11222333000181");
    CHECK_TEXT(Text(dialog, kLimitedEdit), "11222333000181");
    CHECK_INT(CnpjField(dialog, kLimitedEdit, 1), 1);
    CHECK_TEXT(Text(dialog, kLimitedEdit), "11.222.333/0001-81");
}

void TestCepAndIntegerFields(HWND dialog)
{
    const struct {
        const char* typed;
        const char* expected;
    } ceps[] = {
        {"01310100", "01310-100"},
        {"1310-1", "13101-000"},
        {"123", "12300-000"},
        {"123456789", "12345-678"},
        {"abc", ""},
        {"", ""},
    };
    for (const auto& c : ceps) {
        context = std::string("CepField ") + c.typed;
        Type(dialog, kEdit, c.typed);
        CHECK(CepField(dialog, kEdit) != 0);
        CHECK_TEXT(Text(dialog, kEdit), c.expected);
        CHECK_INT(Changes(kEdit), 1);
    }

    const struct {
        const char* typed;
        int32_t value;
        const char* expected;
    } integers[] = {{"-42", -42, "-42"},
                    {"12abc", 12, "12"},
                    {"abc", 0, "0"},
                    {"1234567890", 123456789, "123456789"}};
    for (const auto& c : integers) {
        context = std::string("IntegerField ") + c.typed;
        Type(dialog, kEdit, c.typed);
        CHECK_INT(IntegerField(dialog, kEdit), c.value);
        CHECK_TEXT(Text(dialog, kEdit), c.expected);
    }

    context = "UnsignedField and SetLongField";
    Type(dialog, kEdit, "-42");
    CHECK_INT(UnsignedField(dialog, kEdit), 42);
    CHECK_TEXT(Text(dialog, kEdit), "42");

    Type(dialog, kEdit, "x");
    CHECK(SetLongField(dialog, kEdit, INT32_MIN) != 0);
    CHECK_TEXT(Text(dialog, kEdit), "-2147483648");
    CHECK(SetLongField(dialog, kEdit, 7) != 0);
    CHECK_TEXT(Text(dialog, kEdit), "7");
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
        context =
            std::string("SelectComboByPrefix ") + c.typed + " length " + std::to_string(c.length);
        SendDlgItemMessageA(dialog, kCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SetDlgItemTextA(dialog, kCombo, c.typed);
        CHECK_INT(SelectComboByPrefix(dialog, kCombo, c.length), c.result);
        CHECK_INT(SendDlgItemMessageA(dialog, kCombo, CB_GETCURSEL, 0, 0), c.selected);
        CHECK_TEXT(Text(dialog, kCombo), c.expected);
    }
}

void TestSetComboDropWidth(HWND dialog)
{
    context = "SetComboDropWidth";
    SetDlgItemTextA(dialog, kNarrowCombo, "abcdef");
    SendDlgItemMessageA(dialog, kNarrowCombo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    CHECK_INT(SetComboDropWidth(dialog, kNarrowCombo, 400), TRUE);
    CHECK_INT(SendDlgItemMessageA(dialog, kNarrowCombo, CB_GETDROPPEDWIDTH, 0, 0), 400);
    DWORD start = 99, end = 99;
    SendDlgItemMessageA(dialog, kNarrowCombo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    CHECK_INT(start, 0);
    CHECK_INT(end, 0);
    CHECK_TEXT(Text(dialog, kNarrowCombo), "abcdef");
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
    context = "ResendFocus";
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
    Dialog dialog;
    if (!dialog.get()) {
        std::printf("the dialog could not be made: error %lu\n", GetLastError());
        return 1;
    }
    TestMonthYearField(dialog.get());
    TestDateField(dialog.get());
    TestTimeField(dialog.get());
    TestCodeField(dialog.get());
    TestTaxpayerFields(dialog.get());
    TestCepAndIntegerFields(dialog.get());
    TestSelectComboByPrefix(dialog.get());
    TestSetComboDropWidth(dialog.get());
    TestResendFocus(dialog.get());
    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
