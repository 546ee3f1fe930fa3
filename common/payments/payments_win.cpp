// The boleto and Pix key fields on a dialog's controls: read the control
// (one character past the longest text taken, so that a longer one shows as
// too long rather than cut to something that passes), let the portable
// normalisers decide, write back what they give.
#include "common/bilmex.h"
#include "common/fields/detail/fields.h"
#include "common/payments/detail/payments.h"

namespace {

using namespace bilmex::detail;

template <std::size_t N>
void WriteControl(HWND dialog, int32_t control, const std::optional<BoundedText<N>>& text)
{
    if (text) SetDlgItemTextA(dialog, control, text->c_str());
}

}  // namespace

extern "C" int32_t BoletoField(HWND dialog, int32_t control, int32_t clearIfInvalid,
                               BoletoInfo* info)
{
    const auto typed = ReadControl<BILMEX_BOLETO_TEXT_LIMIT + 1>(dialog, control);
    const BoletoEdit edit = EditBoletoField(typed.view(), LocalToday(), clearIfInvalid != 0);
    WriteControl(dialog, control, edit.write);
    if (info != nullptr) *info = edit.info;
    return edit.info.status;
}

extern "C" int32_t PixKeyField(HWND dialog, int32_t control, int32_t clearIfInvalid)
{
    const auto typed = ReadControl<BILMEX_PIX_KEY_TEXT_LIMIT + 1>(dialog, control);
    const PixKeyEdit edit = EditPixKeyField(typed.view(), clearIfInvalid != 0);
    WriteControl(dialog, control, edit.write);
    return edit.kind;
}
