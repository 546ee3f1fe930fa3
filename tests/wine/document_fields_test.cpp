// The state registration, phone and plate fields on a real dialog: a text
// is typed into an edit control, the field is called, and the control is
// read back. The dialog procedure counts the edits' change notifications,
// so a field left as typed is seen not to write at all.
// BILMEX_SMOKE_TEST: the same under --smoke in the 32-bit build.
#include <windows.h>

#include <array>
#include <string>

#include "common/bilmex.h"
#include "tests/wine/check.h"
#include "tests/wine/field_dialog.h"

namespace {

// Control identifiers of the dialog in document_fields.rc.
constexpr int kDialog = 100;
constexpr int kEdit = 101;
constexpr int kOtherEdit = 102;

using field_dialog::Changes;
using field_dialog::Text;
using field_dialog::Type;

// What a field call left: its result, the control's text and its writes.
struct Seen {
    int32_t result;
    std::string text;
    int writes;
};

// A field writes once when it has a text (a mask, or the empty text), and
// not at all when it keeps what was typed.
void CheckSeen(check::Where where, const Seen& seen, int32_t result, const char* text,
               bool clearIfInvalid)
{
    check::Equal(where, "result", seen.result, result);
    check::Equal(where, "text", seen.text, text);
    check::Equal(where, "writes", seen.writes, result == 1 || clearIfInvalid ? 1 : 0);
}

template <typename Call>
Seen CallField(HWND dialog, const char* typed, Call call)
{
    Type(dialog, kEdit, typed);
    Type(dialog, kOtherEdit, "untouched");
    const int32_t result = call();
    check::Equal(HERE, "other control", Text(dialog, kOtherEdit), "untouched");
    return {result, Text(dialog, kEdit), Changes(kEdit)};
}

void TestStateRegistrationField(HWND dialog)
{
    const struct {
        const char* state;
        const char* typed;
        int32_t exemption;
        int32_t clearIfInvalid;
        int32_t result;
        const char* text;
    } cases[] = {
        {"SP", "110042490114", 0, 1, 1, "110.042.490.114"},
        {"sp", "p011004243002", 0, 1, 1, "P-01100424.3/002"},
        {"MG", "0623079040081", 0, 1, 1, "062.307.904/0081"},
        {"BA", "123456748", 0, 0, 1, "1234567-48"},
        {"PE", "18100100000049", 0, 1, 1, "18.1.001.0000004-9"},
        {"SP", "110042490115", 0, 1, 0, ""},
        {"SP", "110042490115", 0, 0, 0, "110042490115"},
        {"RJ", "110042490114", 0, 1, 0, ""},  // Sao Paulo's number in Rio de Janeiro
        {"SP", "isento", BILMEX_EXEMPT_ACCEPTED, 1, 1, "ISENTO"},
        {"SP", "isento", BILMEX_EXEMPT_REFUSED, 0, 0, "isento"},
        {nullptr, "110042490114", 0, 1, 0, ""},
        // Only the first 24 characters are read.
        {"SP", "110 042 490 114         9", 0, 0, 1, "110.042.490.114"},
    };
    for (const auto& c : cases) {
        const check::Trace trace(std::string("StateRegistrationField ") +
                                 (c.state ? c.state : "(null)") + " " + c.typed);
        const Seen seen = CallField(dialog, c.typed, [&] {
            return StateRegistrationField(dialog, kEdit, c.state, c.exemption, c.clearIfInvalid);
        });
        CheckSeen(HERE, seen, c.result, c.text, c.clearIfInvalid != 0);
    }
}

// The phone and plate fields take the same arguments.
void TestPhoneAndPlateFields(HWND dialog)
{
    using Field = int32_t (*)(HWND, int32_t, int32_t);
    const struct {
        const char* name;
        Field field;
        const char* typed;
        int32_t clearIfInvalid;
        int32_t result;
        const char* text;
    } cases[] = {
        {"PhoneField", PhoneField, "11912345678", 1, 1, "(11) 91234-5678"},
        {"PhoneField", PhoneField, "+55 (21) 3123-4567", 1, 1, "(21) 3123-4567"},
        {"PhoneField", PhoneField, "(011) 9 1234-5678", 0, 1, "(11) 91234-5678"},
        {"PhoneField", PhoneField, "(20) 91234-5678", 1, 0, ""},
        {"PhoneField", PhoneField, "(11) 81234-5678", 0, 0, "(11) 81234-5678"},
        {"PhoneField", PhoneField, "", 1, 0, ""},
        {"PlateField", PlateField, "abc1234", 1, 1, "ABC-1234"},
        {"PlateField", PlateField, "ABC-1234", 0, 1, "ABC-1234"},
        {"PlateField", PlateField, "bra 2e19", 1, 1, "BRA2E19"},
        {"PlateField", PlateField, "abc12d3", 1, 0, ""},
        {"PlateField", PlateField, "abc12d3", 0, 0, "abc12d3"},
        // Only the first 12 characters of a plate are read.
        {"PlateField", PlateField, "ABC-1234    5", 0, 1, "ABC-1234"},
    };
    for (const auto& c : cases) {
        const check::Trace trace(std::string(c.name) + " " + c.typed);
        const Seen seen =
            CallField(dialog, c.typed, [&] { return c.field(dialog, kEdit, c.clearIfInvalid); });
        CheckSeen(HERE, seen, c.result, c.text, c.clearIfInvalid != 0);
    }
}

}  // namespace

int main()
{
    return field_dialog::RunTests(kDialog, field_dialog::CountingProcedure, [](HWND dialog) {
        TestStateRegistrationField(dialog);
        TestPhoneAndPlateFields(dialog);
    });
}
