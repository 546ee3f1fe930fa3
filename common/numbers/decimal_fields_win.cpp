// The decimal dialog fields: read the control, let the portable normaliser
// decide what it shows, write that, and read it back.
#include <windows.h>

#include <cstdint>
#include <string_view>

#include "common/bilmex.h"
#include "common/fields/detail/fields.h"
#include "common/numbers/detail/numbers.h"

namespace {

using namespace bilmex::detail;

// The control's text limit; 0 when the control has none to tell.
std::uint64_t TextLimit(HWND dialog, int32_t control)
{
    const LRESULT limit = SendDlgItemMessageA(dialog, control, EM_GETLIMITTEXT, 0, 0);
    return static_cast<std::uint64_t>(static_cast<ULONG_PTR>(limit));
}

// Normalises the field with decimals decimals, reading its text as a field
// whose fewest decimals are fewestDecimals, and reads back what it shows.
double NormaliseField(HWND dialog, int32_t control, int32_t decimals, int32_t fewestDecimals,
                      int32_t magnitudeOnly)
{
    const auto typed = ReadControl<kFieldReadMax>(dialog, control);
    DecimalText shown;
    NormaliseDecimalField(typed.view(), TextLimit(dialog, control), decimals, fewestDecimals,
                          magnitudeOnly != 0, shown);
    SetDlgItemTextA(dialog, control, shown.data());
    // The value is what the field shows now, not what was computed: the
    // control may have changed the text on its way in.
    return ReadDecimalField(ReadControl<kFieldReadMax>(dialog, control).view(), fewestDecimals);
}

}  // namespace

extern "C" double DecimalField(HWND dialog, int32_t control, int32_t decimals,
                               int32_t magnitudeOnly)
{
    return NormaliseField(dialog, control, decimals, decimals, magnitudeOnly);
}

// A trimmed field may come down to its minimum of decimals, so it reads its
// texts as a field with that many decimals would.
extern "C" double TrimmedDecimalField(HWND dialog, int32_t control, int32_t minDecimals,
                                      int32_t maxDecimals, int32_t magnitudeOnly)
{
    const double value = NormaliseField(dialog, control, maxDecimals, minDecimals, magnitudeOnly);
    const int32_t decimals = TrimmedDecimals(value, minDecimals, maxDecimals);
    return NormaliseField(dialog, control, decimals, minDecimals, magnitudeOnly);
}
