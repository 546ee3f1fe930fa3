// The boleto and Pix key fields on a dialog's controls: read the control,
// let the portable normalisers decide, write back what they give.
#include <array>

#include "common/bilmex.h"
#include "common/payments/detail/payments.h"

namespace {

using namespace bilmex::detail;

// The control's text up to one character past `Limit`, so that a longer
// text shows as too long rather than cut to something that passes.
template <std::size_t Limit>
BoundedText<Limit + 1> ReadControlText(HWND dialog, int32_t control)
{
    std::array<char, Limit + 2> buffer{};
    const UINT length =
        GetDlgItemTextA(dialog, control, buffer.data(), static_cast<int>(buffer.size()));
    return BoundedText<Limit + 1>(
        std::string_view(buffer.data(), length < Limit + 1 ? length : Limit + 1));
}

template <std::size_t N>
void WriteControl(HWND dialog, int32_t control, const std::optional<BoundedText<N>>& text)
{
    if (text) SetDlgItemTextA(dialog, control, text->c_str());
}

DateRec Today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return DateRec{now.wYear, static_cast<int8_t>(now.wDay), static_cast<int8_t>(now.wMonth)};
}

}  // namespace

extern "C" int32_t BoletoField(HWND dialog, int32_t control, int32_t clearIfInvalid,
                               BoletoInfo* info)
{
    const auto typed = ReadControlText<BILMEX_BOLETO_TEXT_LIMIT>(dialog, control);
    const BoletoEdit edit = EditBoletoField(typed.view(), Today(), clearIfInvalid != 0);
    WriteControl(dialog, control, edit.write);
    if (info != nullptr) *info = edit.info;
    return edit.info.status;
}

extern "C" int32_t PixKeyField(HWND dialog, int32_t control, int32_t clearIfInvalid)
{
    const auto typed = ReadControlText<BILMEX_PIX_KEY_TEXT_LIMIT>(dialog, control);
    const PixKeyEdit edit = EditPixKeyField(typed.view(), clearIfInvalid != 0);
    WriteControl(dialog, control, edit.write);
    return edit.kind;
}
