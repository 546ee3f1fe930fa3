// The state registration, phone and plate fields on a dialog's controls.
#include "common/bilmex.h"
#include "common/documents/detail/documents.h"

using namespace bilmex::detail;

extern "C" int32_t StateRegistrationField(HWND dialog, int32_t control, const char* state,
                                          int32_t exemption, int32_t clearIfInvalid)
{
    const FieldText typed = ReadControl(dialog, control, kStateRegistrationChars);
    return ApplyIdentity(
        dialog, control,
        NormaliseStateRegistrationField(StateCodeOf(state), typed.view(), ExemptionOf(exemption),
                                        clearIfInvalid != 0));
}

extern "C" int32_t PhoneField(HWND dialog, int32_t control, int32_t clearIfInvalid)
{
    const FieldText typed = ReadControl(dialog, control, kPhoneChars);
    return ApplyIdentity(dialog, control, NormalisePhoneField(typed.view(), clearIfInvalid != 0));
}

extern "C" int32_t PlateField(HWND dialog, int32_t control, int32_t clearIfInvalid)
{
    const FieldText typed = ReadControl(dialog, control, kPlateChars);
    return ApplyIdentity(dialog, control, NormalisePlateField(typed.view(), clearIfInvalid != 0));
}
