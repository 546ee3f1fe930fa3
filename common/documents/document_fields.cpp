// The portable halves of the state registration, phone and plate fields.
#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

template <typename Result>
IdentityEdit EditOf(const std::optional<Result>& result, bool clearIfInvalid)
{
    if (result) return {true, FieldText(DocumentOf(*result).shown.view())};
    if (clearIfInvalid) return {false, FieldText()};
    return {false, std::nullopt};
}

}  // namespace

IdentityEdit NormaliseStateRegistrationField(std::string_view state, std::string_view typed,
                                             Exemption exemption, bool clearIfInvalid)
{
    return EditOf(
        ReadStateRegistration(state, FirstChars(typed, kStateRegistrationChars), exemption),
        clearIfInvalid);
}

IdentityEdit NormalisePhoneField(std::string_view typed, bool clearIfInvalid)
{
    return EditOf(ReadPhone(FirstChars(typed, kPhoneChars)), clearIfInvalid);
}

IdentityEdit NormalisePlateField(std::string_view typed, bool clearIfInvalid)
{
    return EditOf(ReadPlate(FirstChars(typed, kPlateChars)), clearIfInvalid);
}

}  // namespace bilmex::detail
