// Code, taxpayer-number, postal-code and integer fields on a dialog's
// controls, and the small combo box and focus helpers.
#include "common/bilmex.h"
#include "common/fields/detail/fields.h"

namespace {

using namespace bilmex::detail;

int32_t WriteControl(HWND dialog, int32_t control, const FieldText& text)
{
    return SetDlgItemTextA(dialog, control, text.c_str());
}

}  // namespace

// The control keeps the focus; it only runs its focus-loss and focus-gain
// handling again, for instance to redo what it does on entering.
extern "C" LRESULT ResendFocus(HWND dialog)
{
    const int control = GetDlgCtrlID(GetFocus());
    SendDlgItemMessageA(dialog, control, WM_KILLFOCUS, 0, 0);
    return SendDlgItemMessageA(dialog, control, WM_SETFOCUS, 0, 0);
}

extern "C" LRESULT SetComboDropWidth(HWND dialog, int32_t control, int32_t width)
{
    SendDlgItemMessageA(dialog, control, CB_SETDROPPEDWIDTH,
                        static_cast<WPARAM>(static_cast<INT_PTR>(width)), 0);
    return SendDlgItemMessageA(dialog, control, CB_SETEDITSEL, 0, 0);
}

// The key is filled with blanks to its full length before the search, so a
// short key matches only items with blanks at those places.
extern "C" int32_t SelectComboByPrefix(HWND dialog, int32_t control, int32_t length)
{
    const std::size_t n = ComboKeyLength(length);
    const FieldText typed = ReadControl(dialog, control, n);
    if (typed.empty()) return 1;
    const FieldText key = PadComboKey(typed.view(), n);
    const LRESULT found =
        SendDlgItemMessageA(dialog, control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(key.c_str()));
    if (found != CB_ERR) return 1;
    WriteControl(dialog, control, key);
    return 0;
}

// Writes twice: the plain number first, then the zero-filled code.
extern "C" int32_t CodeField(HWND dialog, int32_t control, int32_t digits)
{
    const uint32_t value = UnsignedField(dialog, control);
    return WriteControl(dialog, control, CodeText(value, digits));
}

extern "C" int32_t CpfField(HWND dialog, int32_t control, int32_t clearIfInvalid)
{
    const FieldText typed = ReadControl(dialog, control, kIdentityChars);
    return ApplyIdentity(dialog, control, NormaliseCpf(typed.view(), clearIfInvalid != 0));
}

extern "C" int32_t CnpjField(HWND dialog, int32_t control, int32_t clearIfInvalid)
{
    const FieldText typed = ReadControl(dialog, control, kIdentityChars);
    return ApplyIdentity(dialog, control, NormaliseCnpj(typed.view(), clearIfInvalid != 0));
}

// A CPF, else a CNPJ; the field is emptied when it is neither. A valid
// alphanumeric CNPJ is never taken for the CPF its digits may make.
extern "C" int32_t CpfOrCnpjField(HWND dialog, int32_t control)
{
    const FieldText typed = ReadControl(dialog, control, kIdentityChars);
    return ApplyIdentity(dialog, control, NormaliseCpfOrCnpj(typed.view()));
}

extern "C" int32_t CepField(HWND dialog, int32_t control)
{
    const FieldText typed = ReadControl(dialog, control, kCepChars);
    return WriteControl(dialog, control, NormaliseCep(typed.view()));
}

extern "C" int32_t IntegerField(HWND dialog, int32_t control)
{
    const int32_t value = ReadIntegerField(ReadControl(dialog, control, kIntegerChars).view());
    WriteControl(dialog, control, IntegerText(value));
    return value;
}

extern "C" uint32_t UnsignedField(HWND dialog, int32_t control)
{
    const uint32_t value = ReadUnsignedField(ReadControl(dialog, control, kIntegerChars).view());
    WriteControl(dialog, control, UnsignedText(value));
    return value;
}

extern "C" int32_t SetLongField(HWND dialog, int32_t control, int32_t value)
{
    return WriteControl(dialog, control, IntegerText(value));
}
