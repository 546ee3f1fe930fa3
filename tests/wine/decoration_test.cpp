// Window decoration under the real window manager and GDI: the header
// painted into a 32-bit DIB section and checked pixel by pixel, the dialog
// fonts, the placement over a parent with exact frame sizes, the busy state,
// and the message pump in both modes with its interruption box.
//
// decoration_test.exe --render DIR writes the README picture of a header as
// a BMP file into DIR (tools/render-pictures.sh turns it into PNG).
#include <windows.h>
#include <winternl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "common/detail/geometry.h"
#include "tests/wine/check.h"
#include "tests/wine/gdi_check.h"

namespace {

using namespace gdi_check;

using bilmex::detail::BandBlue;

HINSTANCE Self()
{
    return GetModuleHandleA(nullptr);
}

// ---- A window that counts what reaches it ------------------------------------

struct Counts {
    int paint = 0, key = 0, character = 0, button = 0, timer = 0, user = 0, cut = 0, null = 0;
    int placed = 0;
    RECT rectWhenPlaced{};
};
Counts counts;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
        case WM_PAINT: {
            ++counts.paint;
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_KEYDOWN:
            ++counts.key;
            return 0;
        case WM_CHAR:
            ++counts.character;
            return 0;
        case WM_LBUTTONDOWN:
            ++counts.button;
            return 0;
        case WM_TIMER:
            ++counts.timer;
            return 0;
        case WM_USER + 5:
            ++counts.user;
            return 0;
        case WM_CUT:
            ++counts.cut;
            return 0;
        case WM_NULL:
            ++counts.null;
            return 0;
        case WM_USER + 2:
            ++counts.placed;
            GetWindowRect(window, &counts.rectWhenPlaced);
            return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

// A parent whose frame is exactly as asked: side borders, and a top made of
// border, caption and menu bar.
struct Frame {
    int border, top;
};
Frame frame{3, 21};

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCALCSIZE) {
        RECT& r =
            w ? reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : *reinterpret_cast<RECT*>(l);
        r.left += frame.border;
        r.right -= frame.border;
        r.bottom -= frame.border;
        r.top += frame.top;
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

void RegisterClasses()
{
    WNDCLASSA wc{};
    wc.hInstance = Self();
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "Counting";
    RegisterClassA(&wc);
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "Framed";
    RegisterClassA(&wc);
}

void Drain()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// ---- PaintWindowHeader ----------------------------------------------------------

int WidthIn(HFONT font, const std::string& text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

HFONT MakeArial(HDC dc)
{
    return CreateFontA(MulDiv(-9, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                       FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "arial");
}

std::string Today()
{
    char date[100];
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "dddd, dd/MM/yyyy", date, sizeof date);
    return date;
}

struct Header {
    HWND window;
    int right, bottom;
};

Header MakeHeaderWindow(int width, int height)
{
    HWND window = CreateWindowExA(0, "Counting", "header", WS_POPUP, 0, 0, width, height, nullptr,
                                  nullptr, Self(), nullptr);
    RECT r{};
    GetWindowRect(window, &r);
    return {window, r.right, r.bottom};
}

// Leftmost column in a rectangle holding a pixel of the colour, or -1.
int LeftmostOf(const Canvas& canvas, std::uint32_t colour, int left, int top, int right, int bottom)
{
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (canvas.At(x, y) == colour) return x;
    return -1;
}

void TestHeaderBands()
{
    const Header h = MakeHeaderWindow(640, 800);
    CHECK_EQ(h.right, 640);
    CHECK_EQ(h.bottom, 800);
    Canvas canvas(640, 820);
    const DcState before = StateOf(canvas.dc());
    PaintWindowHeader(h.window, canvas.dc(), Self(), "Trelvano", 7, "Caixa");
    const DcState after = StateOf(canvas.dc());
    CHECK(before.pen == after.pen && before.brush == after.brush && before.font == after.font);
    CHECK_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
    CHECK_EQ(GetTextColor(canvas.dc()), RGB(0, 200, 0));

    // Bands of 5 rows from 60 to 804 (the last from 800 to 806, its outline
    // not drawn); nothing above 60 in a free column, nothing below.
    int wrong = 0;
    for (int y = 60; y <= 800; y += 5)
        for (int row = y; row < y + 5; ++row)
            for (int x : {0, 300, 500}) wrong += canvas.At(x, row) != Rgb(0, 0, BandBlue(y));
    CHECK_EQ(wrong, 0);
    CHECK_EQ(canvas.At(300, 59), kMarker);
    CHECK_EQ(canvas.At(300, 805), kMarker);
    CHECK_EQ(canvas.At(300, 62), Rgb(0, 0, 24));
    CHECK_EQ(canvas.At(300, 452), Rgb(0, 0, 180));
    CHECK_EQ(canvas.At(300, 457), Rgb(0, 0, 178));
    CHECK_EQ(canvas.At(300, 602), Rgb(0, 0, 120));
    CHECK_EQ(canvas.At(300, 802), Rgb(0, 0, 40));

    // The bitmaps and the icon.
    CHECK_EQ(canvas.At(12, 32), Rgb(200, 30, 30));
    CHECK_EQ(canvas.At(31, 41), Rgb(200, 30, 30));
    CHECK_EQ(canvas.At(11, 36), kMarker);
    CHECK_EQ(canvas.At(32, 36), kMarker);
    CHECK_EQ(canvas.At(12, 42), kMarker);
    CHECK_EQ(canvas.At(640 - 14, 76), Rgb(0, 128, 128));
    CHECK_EQ(canvas.At(640 - 43, 95), Rgb(0, 128, 128));
    CHECK_EQ(canvas.At(640 - 13, 80), Rgb(0, 0, BandBlue(80)));
    CHECK_EQ(canvas.At(640 - 44, 80), Rgb(0, 0, BandBlue(80)));
    CHECK_EQ(canvas.At(640 - 45, 155), Rgb(255, 0, 255));
    CHECK_EQ(canvas.At(640 - 14, 186), Rgb(255, 0, 255));
    CHECK_EQ(canvas.At(640 - 46, 160), Rgb(0, 0, BandBlue(160)));
    CHECK_EQ(canvas.At(640 - 45, 187), Rgb(0, 0, BandBlue(185)));
    DestroyWindow(h.window);
}

// The title and date boxes of one long title; how they grow with the texts
// is the native tests'.
void TestHeaderBoxes()
{
    const HFONT system = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    const std::string date = Today();
    const int dw = WidthIn(system, date);
    CHECK(dw > 0);
    const std::string title = "Trelvano - Controle de Estoque e Caixa";
    const Header h = MakeHeaderWindow(640, 300);
    Canvas canvas(640, 300);
    PaintWindowHeader(h.window, canvas.dc(), Self(), title.c_str(), 0, "");
    const int tw = WidthIn(system, title);
    const std::uint32_t yellow = Rgb(255, 255, 0);
    const std::uint32_t black = 0;
    const std::uint32_t grey = Rgb(150, 150, 150);
    const std::uint32_t text = Rgb(0, 0, 100);
    // Title box: left edge fixed at 45, right edge at tw + 64.
    CHECK_EQ(canvas.At(45, 40), black);
    CHECK_EQ(canvas.At(tw + 64, 40), black);
    CHECK_EQ(canvas.At(46, 53), yellow);
    CHECK_EQ(canvas.At(tw + 63, 53), yellow);
    CHECK_EQ(canvas.At(100, 32), black);
    CHECK(canvas.Count(grey, 47, 55, tw + 67, 58) > tw / 2);
    CHECK(canvas.Count(grey, tw + 65, 34, tw + 68, 57) > 10);
    CHECK(canvas.Count(grey, 0, 0, 46, 60) == 0);  // no shadow on the left
    CHECK(canvas.Count(text, 55, 37, tw + 56, 55) > 0);
    // Date box: right edge fixed at R - 15, left edge at R - dw - 35.
    CHECK_EQ(canvas.At(640 - 16, 40), black);
    CHECK_EQ(canvas.At(640 - dw - 35, 40), black);
    CHECK_EQ(canvas.At(640 - dw - 34, 53), yellow);
    CHECK_EQ(canvas.At(640 - 17, 53), yellow);
    CHECK_EQ(canvas.At(640 - dw - 36, 40), kMarker);
    CHECK(canvas.Count(grey, 640 - dw - 33, 55, 640 - 13, 58) > dw / 2);
    CHECK(canvas.Count(text, 640 - dw - 25, 37, 640 - 24, 55) > 0);
    // No label: nothing green anywhere.
    CHECK_EQ(canvas.Count(Rgb(0, 200, 0), 0, 0, 640, 300), 0);
    DestroyWindow(h.window);
}

// The label at the right: "Caixa - 007" in green, its width from the right
// edge; the label's text is the native tests'.
void TestHeaderLabel()
{
    const Header h = MakeHeaderWindow(640, 300);
    Canvas canvas(640, 300);
    PaintWindowHeader(h.window, canvas.dc(), Self(), "T", 7, "Caixa");
    HFONT arial = MakeArial(canvas.dc());
    const int lw = WidthIn(arial, "Caixa - 007");
    DeleteObject(arial);
    const std::uint32_t green = Rgb(0, 200, 0);
    const int all = canvas.Count(green, 0, 0, 640, 300);
    CHECK(all > 0);
    CHECK_EQ(canvas.Count(green, 640 - 13 - lw, 200, 640 - 13, 230), all);
    // The text begins at R - 13 - lw, give or take the first glyph's bearing.
    const int first = LeftmostOf(canvas, green, 0, 195, 640, 230);
    CHECK(first >= 640 - 13 - lw && first <= 640 - 13 - lw + 3);
    DestroyWindow(h.window);
}

// ---- Fonts ------------------------------------------------------------------

void TestDialogFonts()
{
    HWND dialog = CreateWindowExA(0, "Counting", "dialog", WS_POPUP, 0, 0, 300, 200, nullptr,
                                  nullptr, Self(), nullptr);
    const int ids[] = {1, 2, 99, 100, 250, 399, 400};
    for (int id : ids)
        CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 50, 20, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Self(), nullptr);
    SetDialogFonts(dialog);
    const HGDIOBJ stock = GetStockObject(ANSI_VAR_FONT);
    for (int id : ids) {
        const auto font =
            reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(dialog, id, WM_GETFONT, 0, 0));
        const bool expected = id == 2 || (id >= 100 && id <= 399);
        const check::Trace trace("control " + std::to_string(id));
        CHECK((font == stock) == expected);
    }

    SetFixedFont(dialog, 250);
    const auto font = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, 250, WM_GETFONT, 0, 0));
    CHECK(font != nullptr && font != stock);
    LOGFONTA lf{};
    CHECK(GetObjectA(font, sizeof lf, &lf) == sizeof lf);
    HDC screen = GetDC(dialog);
    CHECK_EQ(lf.lfHeight, MulDiv(-9, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(dialog, screen);
    CHECK_EQ(lf.lfWidth, 0);
    CHECK_EQ(lf.lfWeight, 400);
    CHECK_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 0);
    CHECK_EQ(lf.lfCharSet, ANSI_CHARSET);
    CHECK_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
    CHECK(lstrcmpiA(lf.lfFaceName, "courier new") == 0);
    // The font lives on with the control. For no such control no font is
    // made, since nobody would ever release it.
    const int before = GdiObjects();
    SetFixedFont(dialog, 777);
    CHECK_EQ(GdiObjects(), before);
    CHECK_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    DestroyWindow(dialog);
    DeleteObject(font);
}

// ---- PlaceDialogOverParent ------------------------------------------------------

// Over a parent with a frame, and without a parent; the frame sizes'
// fallbacks are the native tests'.
void TestPlacement()
{
    const struct {
        const char* name;
        Frame frame;
        bool parent;
        POINT expected;
    } cases[] = {
        {"3-pixel borders, 18-pixel caption", {3, 3 + 18}, true, {103, 71}},
        {"no parent", {3, 21}, false, {0, 18}},
    };
    for (const auto& c : cases) {
        const check::Trace trace(c.name);
        frame = c.frame;
        HWND parent = CreateWindowExA(0, "Framed", "parent", WS_POPUP, 100, 50, 640, 480, nullptr,
                                      nullptr, Self(), nullptr);
        SetWindowPos(parent, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        RECT client{};
        GetClientRect(parent, &client);
        CHECK_EQ(client.right, 640 - 2 * c.frame.border);
        HWND dialog = CreateWindowExA(0, "Counting", "placed", WS_POPUP, 400, 300, 210, 120,
                                      c.parent ? parent : nullptr, nullptr, Self(), nullptr);
        counts = {};
        PlaceDialogOverParent(dialog);
        // Sent, not posted: handled before the call returns, after the move.
        CHECK_EQ(counts.placed, 1);
        CHECK_EQ(counts.rectWhenPlaced.left, c.expected.x);
        CHECK_EQ(counts.rectWhenPlaced.top, c.expected.y);
        RECT r{};
        GetWindowRect(dialog, &r);
        CHECK_EQ(r.left, c.expected.x);
        CHECK_EQ(r.top, c.expected.y);
        CHECK_EQ(r.right - r.left, 210);
        CHECK_EQ(r.bottom - r.top, 120);
        DestroyWindow(dialog);
        DestroyWindow(parent);
    }
}

// ---- SetBusyState -----------------------------------------------------------

bool Visible(HWND window)
{
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TestBusyState()
{
    HWND dialog = CreateWindowExA(0, "Counting", "busy", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  Self(), nullptr);
    HWND button =
        CreateWindowExA(0, "BUTTON", "ok", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(150)), Self(), nullptr);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetBusyState(dialog, 150, 0);
    CHECK(GetCursor() == wait);
    CHECK(!Visible(button));
    SetBusyState(dialog, 150, 5);
    CHECK(GetCursor() == arrow);
    CHECK(Visible(button));
    // Control 0 or less: the cursor only.
    for (int control : {0, -150}) {
        SetBusyState(dialog, control, 0);
        CHECK(GetCursor() == wait);
        CHECK(Visible(button));
        SetBusyState(dialog, control, 1);
        CHECK(GetCursor() == arrow);
    }
    DestroyWindow(dialog);
}

// ---- PumpMessages -----------------------------------------------------------

void PostInput(HWND window)
{
    PostMessageA(window, WM_KEYDOWN, 'A', 0);
    PostMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    PostMessageA(window, WM_TIMER, 1, 0);
    PostMessageA(window, WM_USER + 5, 0, 0);
    PostQuitMessage(3);
    InvalidateRect(window, nullptr, FALSE);
}

bool QueueEmpty()
{
    MSG m;
    return !PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
}

void TestPumpMessages(BoxDriver& boxes)
{
    HWND window = CreateWindowExA(0, "Counting", "pump", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                  nullptr, nullptr, Self(), nullptr);
    Drain();
    boxes.Clear();
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);

    // Empty queue: 0 at once, with the wait cursor.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CHECK_EQ(PumpMessages(window, 0), 0);
    CHECK(GetCursor() == wait);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CHECK_EQ(PumpMessages(window, 1), 0);
    CHECK(GetCursor() == wait);

    // Without interruption only painting goes on; the rest, quit included,
    // is thrown away.
    counts = {};
    PostInput(window);
    CHECK_EQ(PumpMessages(window, 0), 0);
    CHECK_EQ(counts.paint, 1);
    CHECK_EQ(counts.key + counts.character + counts.button + counts.timer + counts.user, 0);
    CHECK(QueueEmpty());

    // With interruption everything is dispatched; the quit request is taken
    // out and not put back.
    counts = {};
    PostInput(window);
    CHECK_EQ(PumpMessages(window, 1), 0);
    CHECK_EQ(counts.paint, 1);
    CHECK_EQ(counts.key, 1);
    CHECK_EQ(counts.character, 1);  // made by the translation
    CHECK_EQ(counts.button, 1);
    CHECK_EQ(counts.timer, 1);
    CHECK_EQ(counts.user, 1);
    CHECK(QueueEmpty());
    CHECK_EQ(boxes.Seen().size(), 0u);

    // WM_CUT or WM_NULL interrupts: dispatched, then the box, then 1. (The
    // box's own modal loop dispatches whatever else is waiting.)
    for (UINT message : {static_cast<UINT>(WM_CUT), static_cast<UINT>(WM_NULL)}) {
        counts = {};
        boxes.Clear();
        PostMessageA(window, WM_USER + 5, 0, 0);
        PostMessageA(window, message, 0, 0);
        CHECK_EQ(PumpMessages(window, 1), 1);
        CHECK_EQ(counts.cut + counts.null, 1);
        CHECK_EQ(counts.user, 1);
        const auto seen = boxes.Seen();
        CHECK_EQ(seen.size(), 1u);
        if (!seen.empty()) CHECK_EQ(seen[0].text, "Interrompido.");
        Drain();
    }
    // Without interruption WM_CUT is only thrown away.
    counts = {};
    boxes.Clear();
    PostMessageA(window, WM_CUT, 0, 0);
    CHECK_EQ(PumpMessages(window, 0), 0);
    CHECK_EQ(counts.cut, 0);
    CHECK_EQ(boxes.Seen().size(), 0u);
    DestroyWindow(window);
    Drain();
}

// ---- No GDI object outlives a header -----------------------------------------

void TestNoLeaks()
{
    const Header h = MakeHeaderWindow(640, 480);
    Canvas canvas(640, 480);
    PaintWindowHeader(h.window, canvas.dc(), Self(), "Trelvano", 7, "Caixa");
    const int before = GdiObjects();
    CHECK(before > 0);
    for (int i = 0; i < 200; ++i)
        PaintWindowHeader(h.window, canvas.dc(), Self(), "Trelvano", i, "Caixa");
    CHECK_EQ(GdiObjects(), before);
    HWND dialog = CreateWindowExA(0, "Counting", "d", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  Self(), nullptr);
    for (int i = 0; i < 200; ++i) {
        SetDialogFonts(dialog);
        PlaceDialogOverParent(dialog);
        SetBusyState(dialog, 0, i % 2);
    }
    CHECK_EQ(GdiObjects(), before);
    DestroyWindow(dialog);
    DestroyWindow(h.window);
}

int Render(const std::string& folder)
{
    const Header h = MakeHeaderWindow(640, 260);
    Canvas canvas(640, 260);
    canvas.Fill(Rgb(255, 255, 255));
    PaintWindowHeader(h.window, canvas.dc(), Self(), "Trelvano - Controle de Estoque", 7, "Caixa");
    CHECK(canvas.Save(folder + "\\header.bmp"));
    DestroyWindow(h.window);
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterClasses();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--render" && argc > 2) return Render(argv[2]);

    BoxDriver boxes({"PeekMessage2"});
    TestHeaderBands();
    TestHeaderBoxes();
    TestHeaderLabel();
    TestDialogFonts();
    TestPlacement();
    TestBusyState();
    TestPumpMessages(boxes);
    TestNoLeaks();
    return check::Summary();
}
