// The demo program of the suite: a main window whose header the library
// paints, and a dialog of fields that the library normalises when they lose
// the focus, as every suite program does it. Built with the library only.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "common/bilmex.h"
#include "demo/demo_ids.h"

namespace {

constexpr char kWindowClass[] = "BilmexDemo";
constexpr char kWindowTitle[] = "Bilmex - Demonstra\xE7\xE3o";
constexpr char kHeaderTitle[] = "Trelvano - Demonstra\xE7\xE3o";
constexpr char kHeaderLabel[] = "Caixa";
constexpr int32_t kHeaderNumber = 7;

// The header's title and date boxes end above y = 60, where the gradient
// starts; the dialog keeps clear of them.
constexpr int kHeaderHeight = 60;

// The private message a placed dialog receives from PlaceDialogOverParent.
constexpr UINT kDialogPlaced = WM_USER + 2;

constexpr int32_t kCodeDigits = 4;
constexpr int32_t kAmountDecimals = 2;
constexpr int32_t kQuantityMinDecimals = 0;
constexpr int32_t kQuantityMaxDecimals = 3;
constexpr int32_t kStateKeyLength = 2;
constexpr int32_t kStateDropWidth = 220;

constexpr const char* kStates[] = {
    "AC - Acre",         "BA - Bahia",          "MG - Minas Gerais",
    "PR - Paran\xE1",    "RJ - Rio de Janeiro", "RS - Rio Grande do Sul",
    "SP - S\xE3o Paulo",
};

// What the dialog remembers between notifications: the last normalised
// date and amount for the summary line, the banks' calendar its dates roll
// on, the national one wages are counted on, and the objects it owns.
struct DialogState {
    DateRec date{};
    double amount = 0.0;
    BusinessCalendar banking{};
    BusinessCalendar national{};
    HBITMAP photo = nullptr;
    HFONT fixedFont = nullptr;
};

// Owns a GDI object for the length of a scope.
class GdiObject {
  public:
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    ~GdiObject()
    {
        if (object_ != nullptr) DeleteObject(object_);
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

  private:
    HGDIOBJ object_;
};

DialogState* StateOf(HWND dialog)
{
    return reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// "; LABEL dd/mm/yyyy" when the operation found the date, else nothing.
void AppendDate(char* line, std::size_t size, const char* label, int32_t found, DateRec date)
{
    if (found != 1) return;
    char text[11];
    FormatDate(date.year, DayMonthOf(date), text);
    const std::size_t used = std::strlen(line);
    std::snprintf(line + used, size - used, "; %s %s", label, text);
}

// The summary line: the amount in words, whether the date is a holiday, the
// date as a due date rolled to the banks' next business day, and the fifth
// wage day of the current month (Saturdays count), by when wages are paid.
void UpdateSummary(HWND dialog, const DialogState& state)
{
    char words[233];
    AmountToWords(state.amount, words, 0);
    const char* day = "sem data";
    if (state.date.year != 0) {
        day = IsHoliday(state.date.year, DayMonthOf(state.date)) ? "feriado" : "dia \xFAtil";
    }
    char line[300];
    std::snprintf(line, sizeof line, "%s; %s", words[0] != '\0' ? words : "(sem valor)", day);
    if (state.date.year != 0) {
        DateRec due = state.date;
        AppendDate(line, sizeof line, "pagamento", BusinessDayOnOrAfter(&state.banking, &due), due);
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    DateRec wages{};
    AppendDate(line, sizeof line, "sal\xE1rio at\xE9",
               NthWageDay(&state.national, now.wYear, now.wMonth, 5, &wages), wages);
    SetDlgItemTextA(dialog, IDC_SUMMARY, line);
}

// Normalises one field after it lost the focus, the way a suite program
// wires each control to its library operation.
void NormaliseField(HWND dialog, int control, DialogState& state)
{
    switch (control) {
        case IDC_DATE:
            state.date = DateField(dialog, control);
            UpdateSummary(dialog, state);
            break;
        case IDC_MONTH_YEAR:
            MonthYearField(dialog, control);
            break;
        case IDC_TIME:
            TimeField(dialog, control);
            break;
        case IDC_TAX_ID:
            CpfOrCnpjField(dialog, control);
            break;
        case IDC_CEP:
            CepField(dialog, control);
            break;
        case IDC_CODE:
            CodeField(dialog, control, kCodeDigits);
            break;
        case IDC_AMOUNT:
            state.amount = DecimalField(dialog, control, kAmountDecimals, 1);
            UpdateSummary(dialog, state);
            break;
        case IDC_QUANTITY:
            TrimmedDecimalField(dialog, control, kQuantityMinDecimals, kQuantityMaxDecimals, 0);
            break;
        case IDC_STATE:
            SelectComboByPrefix(dialog, control, kStateKeyLength);
            break;
        default:
            break;
    }
}

void InitFields(HWND dialog, DialogState& state)
{
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    InitBusinessCalendar(&state.banking, BILMEX_CALENDAR_BANKING);
    InitBusinessCalendar(&state.national, BILMEX_CALENDAR_NATIONAL);
    SetDialogFonts(dialog);
    SetFixedFont(dialog, IDC_CODE);
    // SetFixedFont leaves the font to the control; the dialog deletes it.
    state.fixedFont =
        reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, IDC_CODE, WM_GETFONT, 0, 0));
    for (const char* name : kStates) {
        SendDlgItemMessageA(dialog, IDC_STATE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SetComboDropWidth(dialog, IDC_STATE, kStateDropWidth);
    state.photo = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), "FOTO", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    UpdateSummary(dialog, state);
    PlaceDialogOverParent(dialog);
}

// Moves the placed dialog down below the header's title and date boxes.
void KeepHeaderVisible(HWND dialog)
{
    RECT placed{};
    GetWindowRect(dialog, &placed);
    SetWindowPos(dialog, nullptr, placed.left, placed.top + kHeaderHeight, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawPhoto(HWND dialog, const DRAWITEMSTRUCT& item, const DialogState& state)
{
    const RECT& box = item.rcItem;
    FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawPictureInBox(dialog, item.hDC, state.photo, "", box.left, box.top, box.right - box.left,
                     box.bottom - box.top, 11, 1, 0);
}

void ReleaseFields(DialogState& state)
{
    if (state.photo != nullptr) DeleteObject(state.photo);
    state.photo = nullptr;
}

INT_PTR CALLBACK FieldsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_INITDIALOG:
            InitFields(dialog, *reinterpret_cast<DialogState*>(lParam));
            return TRUE;
        case kDialogPlaced:
            KeepHeaderVisible(dialog);
            return TRUE;
        case WM_DRAWITEM:
            if (wParam != IDC_PICTURE || StateOf(dialog) == nullptr) return FALSE;
            DrawPhoto(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *StateOf(dialog));
            return TRUE;
        case WM_COMMAND: {
            const int control = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            if (control == IDCANCEL) {
                DestroyWindow(GetParent(dialog));
            } else if (StateOf(dialog) != nullptr &&
                       ((code == EN_KILLFOCUS && control != IDC_STATE) ||
                        (code == CBN_KILLFOCUS && control == IDC_STATE))) {
                NormaliseField(dialog, control, *StateOf(dialog));
            }
            return TRUE;
        }
        case WM_DESTROY:
            if (StateOf(dialog) != nullptr) ReleaseFields(*StateOf(dialog));
            return FALSE;
        default:
            return FALSE;
    }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintWindowHeader(window, dc, GetModuleHandleA(nullptr), kHeaderTitle, kHeaderNumber,
                              kHeaderLabel);
            EndPaint(window, &paint);
            return 0;
        }
        // The header is laid out from the window's screen rectangle, so a
        // move or a new size repaints it.
        case WM_MOVE:
        case WM_SIZE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreateMainWindow(HINSTANCE instance, int show)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = MainProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconA(instance, "ICON001");
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassA(&windowClass) == 0) return nullptr;
    // At the screen's origin the header's screen-based layout matches the
    // window's own coordinates.
    HWND window = CreateWindowExA(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0, 800,
                                  600, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return nullptr;
    ShowWindow(window, show);
    UpdateWindow(window);
    return window;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    HWND window = CreateMainWindow(instance, show);
    if (window == nullptr) return 1;
    DialogState state;
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_FIELDS), window, FieldsProc,
                                     reinterpret_cast<LPARAM>(&state));
    if (dialog == nullptr) return 1;
    GdiObject fixedFont(state.fixedFont);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsWindow(dialog) && IsDialogMessageA(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
