// The portable halves of the state registration, phone and plate fields:
// what each writes back, when it leaves the field as typed, and how much of
// the control's text it reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/documents/detail/documents.h"

namespace {

using namespace bilmex::detail;

const std::optional<std::string> kKeep = std::nullopt;

// The text a field writes, or nullopt when it keeps what was typed.
std::optional<std::string> WriteOf(const IdentityEdit& edit)
{
    if (!edit.write) return std::nullopt;
    return std::string(edit.write->view());
}

TEST(DocumentFields, WriteTheMaskOrClearOrKeep)
{
    enum Field { kStateRegistration, kPhone, kPlate };
    const struct {
        Field field;
        const char* typed;
        bool clearIfInvalid;
        bool valid;
        std::optional<std::string> write;
    } cases[] = {
        {kStateRegistration, "110042490114", false, true, "110.042.490.114"},
        {kStateRegistration, "110042490115", true, false, ""},
        {kStateRegistration, "110042490115", false, false, kKeep},
        {kStateRegistration, "isento", false, true, "ISENTO"},
        {kPhone, "11912345678", false, true, "(11) 91234-5678"},
        {kPhone, "1191234567", true, false, ""},
        {kPhone, "1191234567", false, false, kKeep},
        {kPlate, "abc1234", true, true, "ABC-1234"},
        {kPlate, "abc1d23", true, true, "ABC1D23"},
        {kPlate, "abc12d3", true, false, ""},
        {kPlate, "abc12d3", false, false, kKeep},
        // Only the first characters of the control are read: 24 for the state
        // registration and the phone, 12 for a plate.
        {kStateRegistration, "110 042 490 114         9", false, true, "110.042.490.114"},
        {kStateRegistration, "110 042 490 11          4", false, false, kKeep},
        {kPhone, "+55 (11) 9 1234-5678    0", false, true, "(11) 91234-5678"},
        {kPlate, "ABC-1234    5", false, true, "ABC-1234"},
        {kPlate, "ABC-123     4", false, false, kKeep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        IdentityEdit edit;
        if (c.field == kStateRegistration)
            edit = NormaliseStateRegistrationField("SP", c.typed, Exemption::kAccepted,
                                                   c.clearIfInvalid);
        if (c.field == kPhone) edit = NormalisePhoneField(c.typed, c.clearIfInvalid);
        if (c.field == kPlate) edit = NormalisePlateField(c.typed, c.clearIfInvalid);
        EXPECT_EQ(edit.valid, c.valid);
        EXPECT_EQ(WriteOf(edit), c.write);
    }
}

TEST(DocumentFields, ExemptOnlyWhereAccepted)
{
    EXPECT_FALSE(NormaliseStateRegistrationField("SP", "ISENTO", Exemption::kRefused, false).valid);
    EXPECT_TRUE(NormaliseStateRegistrationField("sp", "ISENTO", Exemption::kAccepted, false).valid);
    EXPECT_FALSE(NormaliseStateRegistrationField("", "ISENTO", Exemption::kAccepted, false).valid);
}

}  // namespace
