// The decimal dialog fields on real edit controls of a dialog built in
// memory: typed text in, the text the control shows and the value read back
// out, and the change notifications the writes send. Also checks that the
// Windows build writes and reads the same digits as the host build, under
// the "C" locale and under a Brazilian one.
#include <windows.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "tests/wine/check.h"

namespace {

// ---- The dialog: two edit controls, one limited to 10 characters. ----

constexpr int kLimited = 101;
constexpr int kFree = 102;
constexpr int kMissing = 999;

// The texts each control held when it said its text had changed.
std::vector<std::string> changes[2];

std::vector<std::string>& ChangesOf(int control)
{
    return changes[control == kLimited ? 0 : 1];
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        const int control = LOWORD(wParam);
        char text[64] = "";
        GetDlgItemTextA(dialog, control, text, sizeof text);
        ChangesOf(control).push_back(text);
        return TRUE;
    }
    return FALSE;
}

// Appends a WORD-aligned dialog item for an edit control to the template.
void AddEdit(std::vector<WORD>& words, int id, short y)
{
    while (words.size() % 2 != 0) words.push_back(0);  // DWORD alignment
    DLGITEMTEMPLATE item{};
    item.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    item.x = 10;
    item.y = y;
    item.cx = 150;
    item.cy = 14;
    item.id = static_cast<WORD>(id);
    const auto* raw = reinterpret_cast<const WORD*>(&item);
    words.insert(words.end(), raw, raw + sizeof item / sizeof(WORD));
    words.push_back(0xFFFF);  // predefined class...
    words.push_back(0x0081);  // ...Edit
    words.push_back(0);       // no title
    words.push_back(0);       // no creation data
}

HWND CreateFieldsDialog()
{
    std::vector<WORD> words;
    DLGTEMPLATE dialog{};
    dialog.style = WS_POPUP | WS_CAPTION;
    dialog.cdit = 2;
    dialog.cx = 200;
    dialog.cy = 60;
    const auto* raw = reinterpret_cast<const WORD*>(&dialog);
    words.insert(words.end(), raw, raw + sizeof dialog / sizeof(WORD));
    words.push_back(0);  // no menu
    words.push_back(0);  // default class
    words.push_back(0);  // no title
    AddEdit(words, kLimited, 10);
    AddEdit(words, kFree, 30);
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                      reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), nullptr,
                                      DialogProc, 0);
}

std::string FieldText(HWND dialog, int control)
{
    char text[64];
    std::memset(text, '#', sizeof text);
    text[sizeof text - 1] = '\0';
    GetDlgItemTextA(dialog, control, text, sizeof text);
    return text;
}

// Types text into the control as a user would, key by key, so that the
// control's text limit applies; then forgets the notifications of typing.
void Type(HWND dialog, int control, const char* text)
{
    SetDlgItemTextA(dialog, control, "");
    const HWND edit = GetDlgItem(dialog, control);
    for (const char* c = text; *c != '\0'; ++c)
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*c)), 0);
    ChangesOf(control).clear();
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const auto& t : texts) all += (all.empty() ? "" : " | ") + t;
    return all;
}

struct DecimalCase {
    int line;
    int control;
    const char* typed;
    int32_t decimals;
    int32_t magnitudeOnly;
    const char* shown;
    double returned;
};

void CheckDecimalFields(HWND dialog)
{
    const DecimalCase cases[] = {
        {__LINE__, kLimited, "1234,5", 2, 0, "1.234,50", 1234.5},
        {__LINE__, kLimited, "-7", 2, 1, "7,00", 7},
        {__LINE__, kLimited, "-7", 2, 0, "-7,00", -7},
        {__LINE__, kLimited, "12345678,9", 2, 0, "0,00", 0},
        {__LINE__, kLimited, "", 2, 0, "0,00", 0},
        {__LINE__, kLimited, "1234567,8", 2, 0, "0,00", 0},  // 12 characters
        {__LINE__, kFree, "1234567,8", 2, 0, "1.234.567,80", 1234567.8},
        // A whole amount in a field without decimals reads back whole.
        {__LINE__, kLimited, "1234", 0, 0, "1.234", 1234},
        {__LINE__, kFree, "1234567", 0, 0, "1.234.567", 1234567},
        // With decimals a typed text is read by ParseDecimal: its last
        // separator is the decimal point.
        {__LINE__, kLimited, "1.234", 2, 0, "1,23", 1.23},
        // An unlimited control still holds no more than the 20 read back.
        {__LINE__, kFree, "1234567890123,45", 2, 0, "1.234.567.890.123,45", 1234567890123.45},
        {__LINE__, kFree, "12345678901234,5", 2, 0, "0,00", 0},
        {__LINE__, kFree, "3", 30, 0, "", 0},
    };
    for (const auto& c : cases) {
        Type(dialog, c.control, c.typed);
        check::Equal({__FILE__, c.line}, "typed", FieldText(dialog, c.control), c.typed);
        const double value = DecimalField(dialog, c.control, c.decimals, c.magnitudeOnly);
        check::Equal({__FILE__, c.line}, "shown", FieldText(dialog, c.control), c.shown);
        check::Equal({__FILE__, c.line}, "returned", value, c.returned);
        check::Equal({__FILE__, c.line}, "notified", Joined(ChangesOf(c.control)), c.shown);
    }
}

struct TrimmedCase {
    int line;
    int control;
    const char* typed;
    int32_t minDecimals;
    int32_t maxDecimals;
    const char* written;  // the texts of both writes
    double returned;
};

void CheckTrimmedDecimalFields(HWND dialog)
{
    const TrimmedCase cases[] = {
        {__LINE__, kLimited, "12,5", 2, 4, "12,5000 | 12,50", 12.5},
        {__LINE__, kLimited, "3,14159", 2, 4, "3,1416 | 3,1416", 3.1416},
        {__LINE__, kLimited, "7,5", 0, 2, "7,50 | 7,5", 7.5},
        {__LINE__, kLimited, "12", 0, 2, "12,00 | 12", 12},
        {__LINE__, kLimited, "1234", 0, 2, "1.234,00 | 1.234", 1234},
        {__LINE__, kLimited, "1.234", 0, 2, "1.234,00 | 1.234", 1234},
        // A field that always shows decimals reads a typed text by ParseDecimal.
        {__LINE__, kLimited, "2.500", 1, 3, "2,500 | 2,5", 2.5},
        {__LINE__, kLimited, "-0,5", 1, 3, "0,500 | 0,5", 0.5},
        {__LINE__, kLimited, "1234567", 0, 2, "0,00 | 0", 0},
        {__LINE__, kFree, "1234567", 0, 2, "1.234.567,00 | 1.234.567", 1234567},
    };
    for (const auto& c : cases) {
        Type(dialog, c.control, c.typed);
        const int32_t magnitudeOnly = c.typed[0] == '-';
        const double value =
            TrimmedDecimalField(dialog, c.control, c.minDecimals, c.maxDecimals, magnitudeOnly);
        check::Equal({__FILE__, c.line}, "written", Joined(ChangesOf(c.control)), c.written);
        check::Equal({__FILE__, c.line}, "returned", value, c.returned);
        // Normalising the field's own text again changes nothing.
        ChangesOf(c.control).clear();
        const double again =
            TrimmedDecimalField(dialog, c.control, c.minDecimals, c.maxDecimals, magnitudeOnly);
        check::Equal({__FILE__, c.line}, "returned again", again, c.returned);
        const auto& writes = ChangesOf(c.control);
        check::Equal({__FILE__, c.line}, "shown again", FieldText(dialog, c.control),
                     writes.empty() ? "" : writes.back());
        check::Equal({__FILE__, c.line}, "written again", Joined(writes), c.written);
    }
}

void CheckControls(HWND dialog)
{
    check::Equal(
        HERE, "limit",
        static_cast<long long>(SendDlgItemMessageA(dialog, kLimited, EM_GETLIMITTEXT, 0, 0)), 10);
    // Typing stops at the limit.
    Type(dialog, kLimited, "123456789012");
    check::Equal(HERE, "typed past the limit", FieldText(dialog, kLimited), "1234567890");
    // A control that is not there reads as the empty text; nothing breaks.
    check::Equal(HERE, "missing control", DecimalField(dialog, kMissing, 2, 0), 0);
    check::Equal(HERE, "missing control", TrimmedDecimalField(dialog, kMissing, 0, 2, 0), 0);
}

// ---- The same digits as the host build. ----

void CheckDigits(const char* locale)
{
    const struct {
        int line;
        double value;
        int32_t decimals;
        const char* expected;
    } formats[] = {
        {__LINE__, 0.125, 2, "0,12"},
        {__LINE__, 0.375, 2, "0,38"},
        {__LINE__, 2.675, 2, "2,67"},
        {__LINE__, 999.995, 2, "1.000,00"},
        {__LINE__, 2.5, 0, "2"},
        {__LINE__, 1.5, 0, "2"},
        {__LINE__, 1234567.891, 2, "1.234.567,89"},
        {__LINE__, -1234.5, 2, "-1.234,50"},
        {__LINE__, -0.001, 2, "-0,00"},
        {__LINE__, 123456, 3, "123.456,000"},
        {__LINE__, 1e30, 0, "1.000.000.000.000.000.019.884.624.838.656"},
        {__LINE__, 1e300, 2, ""},
    };
    for (const auto& c : formats) {
        char buffer[BILMEX_DECIMAL_TEXT_SIZE];
        std::memset(buffer, '#', sizeof buffer);
        check::Equal({__FILE__, c.line}, locale, FormatDecimal(c.value, buffer, c.decimals),
                     c.expected);
    }
    const struct {
        int line;
        double value;
        double expected;
    } rounds[] = {
        {__LINE__, 2.675, 2.67},   {__LINE__, 0.125, 0.12}, {__LINE__, 0.375, 0.38},
        {__LINE__, -2.675, -2.67}, {__LINE__, 10, 10},      {__LINE__, 999.995, 1000},
        {__LINE__, 1e300, 1e300},
    };
    for (const auto& c : rounds)
        check::Equal({__FILE__, c.line}, locale, RoundTo2(c.value), c.expected);
    const struct {
        int line;
        const char* text;
        double expected;
    } parses[] = {
        {__LINE__, "1.234,56", 1234.56}, {__LINE__, "1,234.56", 1234.56}, {__LINE__, "-3,2", -3.2},
        {__LINE__, "1e3", 13},           {__LINE__, "1E3", 1000},         {__LINE__, " 7,5", 7.5},
        {__LINE__, "R$ 5,00", 0},        {__LINE__, "1E-400", 0},
    };
    for (const auto& c : parses)
        check::Equal({__FILE__, c.line}, locale, ParseDecimal(c.text), c.expected);
    char words[233];
    std::memset(words, '#', sizeof words);
    check::Equal(HERE, locale, AmountToWords(1234.56, words, 0),
                 "Um Mil Duzentos e Trinta e Quatro Reais Cinquenta e Seis Centavos");
    check::Equal(HERE, locale, AmountToWords(21.5, words, 1),
                 "VINTE E UM REAIS CINQUENTA CENTAVOS");
}

void CheckDigitsUnderABrazilianLocale()
{
    if (std::setlocale(LC_ALL, "Portuguese_Brazil.1252") == nullptr &&
        std::setlocale(LC_ALL, "pt-BR") == nullptr) {
        std::printf("note: no Brazilian locale in this runtime; checked under \"C\" only\n");
        return;
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    check::Equal(HERE, "the locale's own printf", probe, "0,5");
    CheckDigits("Brazilian locale");
    std::setlocale(LC_ALL, "C");
}

}  // namespace

int main()
{
    CheckDigits("C locale");
    CheckDigitsUnderABrazilianLocale();

    const HWND dialog = CreateFieldsDialog();
    if (dialog == nullptr) {
        std::printf("decimal_fields_test.cpp: the dialog could not be made (%lu)\n",
                    GetLastError());
        return 1;
    }
    SendDlgItemMessageA(dialog, kLimited, EM_LIMITTEXT, 10, 0);
    SendDlgItemMessageA(dialog, kFree, EM_LIMITTEXT, 0, 0);
    CheckControls(dialog);
    CheckDecimalFields(dialog);
    CheckTrimmedDecimalFields(dialog);
    DestroyWindow(dialog);

    return check::Summary();
}
