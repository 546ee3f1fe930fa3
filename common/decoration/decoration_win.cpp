// Window decoration and dialog utilities on the Windows window manager and
// graphics device interface. The header's geometry and the dialog placement
// are worked out in decoration.cpp.
#include <array>
#include <cstring>
#include <string_view>

#include "common/bilmex.h"
#include "common/detail/gdi.h"
#include "common/detail/geometry.h"

namespace {

using namespace bilmex::detail;

constexpr COLORREF kBoxFill = RGB(255, 255, 0);
constexpr COLORREF kShadowPen = RGB(150, 150, 150);
constexpr COLORREF kBoxText = RGB(0, 0, 100);
constexpr COLORREF kLabelText = RGB(0, 200, 0);
constexpr UINT kPlacedMessage = WM_USER + 2;  // 0x0402, sent to a placed dialog

// Room of the date text, terminator included.
constexpr int kDateRoom = 100;

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

int TextWidth(HDC dc, std::string_view text)
{
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.data(), Length(text), &extent);
    return extent.cx;
}

void Outline(HDC dc, COLORREF colour, int width, const Rect32& r)
{
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, width, colour));
    Selection selected(dc, pen.get());
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// A yellow box with its grey shadow, and its text; the brush and font are the
// caller's selection.
void DrawBox(HDC dc, const Rect32& shadow, const Rect32& box, Point at, std::string_view text)
{
    Outline(dc, kShadowPen, 2, shadow);
    Outline(dc, RGB(0, 0, 0), 1, box);
    TextOutA(dc, at.x, at.y, text.data(), Length(text));
}

void PaintBands(HDC dc, std::int32_t right, std::int32_t bottom)
{
    GdiObject<HPEN> nullPen(CreatePen(PS_NULL, 1, RGB(0, 0, 0)));
    Selection pen(dc, nullPen.get());
    const std::int32_t count = BandCount(bottom);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t y = BandRow(i);
        GdiObject<HBRUSH> band(CreateSolidBrush(RGB(0, 0, BandBlue(y))));
        Selection brush(dc, band.get());
        Rectangle(dc, 0, y, right, y + kBandHeight);
    }
}

// Today's weekday and date in the user's locale, "dddd, dd/MM/yyyy".
std::string_view FormatToday(std::array<char, kDateRoom>& buffer)
{
    const int n = GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "dddd, dd/MM/yyyy", buffer.data(),
                                 kDateRoom);
    if (n <= 0) buffer[0] = '\0';
    return {buffer.data(), std::strlen(buffer.data())};
}

void PaintBoxes(HDC dc, std::int32_t right, const char* title)
{
    GdiObject<HBRUSH> yellow(CreateSolidBrush(kBoxFill));
    Selection brush(dc, yellow.get());
    Selection font(dc, GetStockObject(ANSI_VAR_FONT));
    SetTextColor(dc, kBoxText);

    std::array<char, kDateRoom> dateBuffer;
    const std::string_view date = FormatToday(dateBuffer);
    const std::string_view titleText = title ? title : "";
    const HeaderBoxes boxes =
        LayoutHeaderBoxes(right, TextWidth(dc, date), TextWidth(dc, titleText));
    DrawBox(dc, boxes.dateShadow, boxes.dateBox, boxes.dateText, date);
    DrawBox(dc, boxes.titleShadow, boxes.titleBox, boxes.titleText, titleText);
}

// 9 points at the context's vertical resolution; negative asks for the
// character height without internal leading.
int NinePointHeight(HDC dc)
{
    return MulDiv(-9, GetDeviceCaps(dc, LOGPIXELSY), 72);
}

void PaintLabel(HDC dc, std::int32_t right, const char* label, std::int32_t number)
{
    GdiObject<HFONT> arial(CreateFontA(NinePointHeight(dc), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "arial"));
    Selection font(dc, arial.get());
    SetTextColor(dc, kLabelText);
    std::array<char, kLabelRoom> buffer;
    const std::string_view labelText = label ? label : "";
    const std::string_view text = FormatHeaderLabel(buffer, labelText, number);
    const Point at = LabelPosition(right, TextWidth(dc, text));
    if (!labelText.empty()) TextOutA(dc, at.x, at.y, text.data(), Length(text));
}

void PaintIcon(HDC dc, HINSTANCE instance, std::int32_t right)
{
    // Loaded unshared, so that destroying it afterwards is right.
    IconHandle icon(
        static_cast<HICON>(LoadImageA(instance, "ICON001", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    if (icon) DrawIcon(dc, right - 45, 155, icon.get());
}

bool ReadRects(HWND window, RECT& outer, RECT& client)
{
    RECT o{};
    RECT c{};
    if (!window || !GetWindowRect(window, &o) || !GetClientRect(window, &c)) return false;
    outer = o;
    client = c;
    return true;
}

Rect32 ToRect32(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

void DispatchOne(const MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace

extern "C" void PaintWindowHeader(HWND window, HDC dc, HINSTANCE instance, const char* title,
                                  int32_t number, const char* label)
{
    SetBkMode(dc, TRANSPARENT);
    RECT outer{};
    GetWindowRect(window, &outer);
    PaintBands(dc, outer.right, outer.bottom);
    PaintBoxes(dc, outer.right, title);
    PaintLabel(dc, outer.right, label, number);
    DrawBitmapResource(dc, instance, "BMP01", 12, 32, 0);
    DrawBitmapResource(dc, instance, "BMP02", outer.right - 13, 76, 2);
    PaintIcon(dc, instance, outer.right);
}

extern "C" void SetDialogFonts(HWND dialog)
{
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT));
    SendDlgItemMessageA(dialog, IDCANCEL, WM_SETFONT, font, 0);
    for (int control = 100; control <= 399; ++control) {
        if (HWND item = GetDlgItem(dialog, control)) SendMessageA(item, WM_SETFONT, font, 0);
    }
}

extern "C" void SetFixedFont(HWND dialog, int32_t control)
{
    int height = 0;
    {
        WindowDC screen(dialog);
        height = MulDiv(-9, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    }
    HWND item = GetDlgItem(dialog, control);
    // No control, no user of the font: it would only leak.
    if (!item) return;
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH,
                             "courier new");
    // The control uses the font from now on; it is not released here.
    SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
}

extern "C" void PlaceDialogOverParent(HWND dialog)
{
    RECT outer{};
    RECT client{};
    ReadRects(GetParent(dialog), outer, client);
    const Point at = PlaceOverParent(ToRect32(outer), ToRect32(client));
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(dialog, kPlacedMessage, 0, 0);
}

extern "C" void SetBusyState(HWND dialog, int32_t control, int32_t ready)
{
    SetCursor(LoadCursor(nullptr, ready ? IDC_ARROW : IDC_WAIT));
    if (control > 0) ShowWindow(GetDlgItem(dialog, control), ready ? SW_SHOW : SW_HIDE);
}

extern "C" int32_t PumpMessages(HWND window, int32_t interruptible)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!interruptible) {
            // Only painting goes on; input, timers and quit requests are dropped.
            if (message.message == WM_PAINT) DispatchOne(message);
            continue;
        }
        DispatchOne(message);
        if (message.message == WM_CUT || message.message == WM_NULL) {
            MessageBeep(0);
            MessageBoxA(window, "Interrompido.", "PeekMessage2", MB_OK | MB_ICONINFORMATION);
            return 1;
        }
    }
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    if (GetCursor() != wait) SetCursor(wait);
    return 0;
}
