// A tiny program of the suite built against the installed library: it calls
// portable routines, one dialog field on a real edit control, and looks for
// Q06.dll beside itself. Prints one line per check and "consumer: ok" when
// all of them passed.
#include <bilmex.h>

#include <cstdio>
#include <cstring>

extern "C" int ConsumerFromC(void);

namespace {

int failures = 0;

void CheckText(const char* what, const char* actual, const char* expected)
{
    const bool ok = std::strcmp(actual, expected) == 0;
    std::printf("%s %s: \"%s\"\n", ok ? "ok  " : "FAIL", what, actual);
    if (!ok) {
        std::printf("     expected \"%s\"\n", expected);
        ++failures;
    }
}

void CheckTrue(const char* what, bool condition)
{
    std::printf("%s %s\n", condition ? "ok  " : "FAIL", what);
    if (!condition) ++failures;
}

// A dialog field on a real edit control of a hidden window.
void CheckCepField()
{
    HWND parent = CreateWindowExA(0, "STATIC", "consumer", WS_POPUP, 0, 0, 100, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND edit = CreateWindowExA(0, "EDIT", "1310-1", WS_CHILD, 0, 0, 80, 20, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(105)),
                                GetModuleHandleA(nullptr), nullptr);
    CheckTrue("edit control created", parent != nullptr && edit != nullptr);
    if (edit != nullptr) {
        CepField(parent, 105);
        char text[32] = "garbage";
        GetDlgItemTextA(parent, 105, text, static_cast<int>(sizeof text));
        CheckText("CepField", text, "13101-000");
    }
    if (parent != nullptr) DestroyWindow(parent);
}

void CheckQ06()
{
#ifdef CONSUMER_HAS_Q06
    HMODULE q06 = LoadLibraryA("Q06.dll");
    CheckTrue("Q06.dll beside the program", q06 != nullptr);
    if (q06 != nullptr) {
        CheckTrue("Q06.dll exports _LoadImage2", GetProcAddress(q06, "_LoadImage2") != nullptr);
        FreeLibrary(q06);
    }
#else
    std::printf("skip Q06.dll: not in this package\n");
#endif
}

}  // namespace

int main()
{
    char date[11];
    CheckText("FormatDate", FormatDate(2024, MakeDayMonth(25, 12), date), "25/12/2024");
    CheckTrue("IsHoliday 25/12/2024", IsHoliday(2024, MakeDayMonth(25, 12)) == 1);
    CheckTrue("IsHoliday 26/12/2024 is not", IsHoliday(2024, MakeDayMonth(26, 12)) == 0);
    char number[40];
    CheckText("FormatDecimal", FormatDecimal(-1234567.891, number, 2), "-1.234.567,89");
    char words[233];
    CheckText("AmountToWords", AmountToWords(1234.56, words, 0),
              "Um Mil Duzentos e Trinta e Quatro Reais Cinquenta e Seis Centavos");
    CheckTrue("the header in a C99 program", ConsumerFromC() == 1);
    CheckCepField();
    CheckQ06();
    std::printf("%s\n", failures == 0 ? "consumer: ok" : "consumer: FAILED");
    return failures == 0 ? 0 : 1;
}
