// Codes, CPF and CNPJ numbers, postal codes and plain integers as the dialog
// fields normalise them.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "common/fields/detail/fields.h"

namespace {

using namespace bilmex::detail;

// What a taxpayer field ends with: the verdict and the text written, or
// nullopt when the field keeps what was typed.
struct Outcome {
    bool valid;
    std::optional<std::string> write;
};

Outcome Seen(const IdentityEdit& edit)
{
    if (!edit.write) return {edit.valid, std::nullopt};
    return {edit.valid, std::string(edit.write->view())};
}

void ExpectOutcome(const IdentityEdit& edit, const Outcome& expected)
{
    const Outcome seen = Seen(edit);
    EXPECT_EQ(seen.valid, expected.valid);
    EXPECT_EQ(seen.write, expected.write);
}

const std::optional<std::string> kKeep = std::nullopt;

TEST(CheckDigits, CpfFollowsTheWeightsAndTheModulusRule)
{
    const struct {
        const char* digits;
        bool valid;
    } cases[] = {
        {"12345678909", true},
        {"12345678900", false},
        {"12345678919", false},  // first check digit wrong
        {"11144477735", true},
        {"52998224725", true},
        // One repeated digit is valid when its check digits agree.
        {"00000000000", true},
        {"11111111111", true},
        {"99999999999", true},
        {"11111111112", false},
        {"1234567890", false},    // ten digits
        {"123456789090", false},  // twelve
        {"1234567890A", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(IsValidCpf(c.digits), c.valid);
    }
}

TEST(CheckDigits, CnpjTakesDigitsAndLettersByCodeMinus48)
{
    const struct {
        const char* chars;
        bool valid;
    } cases[] = {
        {"11222333000181", true},
        {"11222333000180", false},
        {"11222333000191", false},
        {"00000000000000", true},
        {"11111111111111", false},  // its check digits are 80, not 11
        {"11111111111180", true},
        // The alphanumeric numbers: the official example and its neighbours.
        {"12ABC34501DE35", true},
        {"12ABC34501DE36", false},
        {"12ABC34501DF35", false},
        {"12abc34501de35", false},  // only capitals count as letters
        {"12ABC34501DEA5", false},  // check digits are always numeric
        {"12ABC34501DE3A", false},
        {"1122233300018", false},
        {"112223330001811", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        EXPECT_EQ(IsValidCnpj(c.chars), c.valid);
    }
}

TEST(CpfField, WritesTheMaskOrClearsOrKeeps)
{
    const struct {
        const char* typed;
        bool clearIfInvalid;
        Outcome expected;
    } cases[] = {
        {"12345678909", true, {true, "123.456.789-09"}},
        {"123.456.789-09", true, {true, "123.456.789-09"}},
        {"123.456.789-09", false, {true, "123.456.789-09"}},
        {"12345678900", true, {false, ""}},
        {"12345678900", false, {false, kKeep}},
        {"1234567890", true, {false, ""}},
        {"1234567890", false, {false, kKeep}},
        {"00000000000", true, {true, "000.000.000-00"}},
        {"111.111.111-11", true, {true, "111.111.111-11"}},
        {"1a2b3c4d5e6f78909", true, {true, "123.456.789-09"}},
        {"CPF 123456789-09", true, {true, "123.456.789-09"}},
        {"\xE9"
         "12345678909\xE7",
         true,
         {true, "123.456.789-09"}},
        // Only the first 18 characters are seen: the last digit is beyond.
        {"..........12345678909", true, {false, ""}},
        {"       12345678909", true, {true, "123.456.789-09"}},
        {"", true, {false, ""}},
        {"", false, {false, kKeep}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ExpectOutcome(NormaliseCpf(c.typed, c.clearIfInvalid), c.expected);
    }
}

TEST(CnpjField, WritesTheMaskOrClearsOrKeeps)
{
    const struct {
        const char* typed;
        bool clearIfInvalid;
        Outcome expected;
    } cases[] = {
        {"11222333000181", true, {true, "11.222.333/0001-81"}},
        {"11.222.333/0001-81", true, {true, "11.222.333/0001-81"}},
        {"11222333000180", true, {false, ""}},
        {"11222333000180", false, {false, kKeep}},
        {"12345678909", true, {false, ""}},
        {"00000000000000", true, {true, "00.000.000/0000-00"}},
        // A digit-only number with letters in between: the digits decide.
        {"x11222333000181", true, {true, "11.222.333/0001-81"}},
        // Alphanumeric numbers, read when the digits alone give none.
        {"12ABC34501DE35", true, {true, "12.ABC.345/01DE-35"}},
        {"12.ABC.345/01DE-35", true, {true, "12.ABC.345/01DE-35"}},
        {"12abc34501de35", true, {true, "12.ABC.345/01DE-35"}},
        {"12.abc.345/01de-35", false, {true, "12.ABC.345/01DE-35"}},
        {"12ABC34501DE36", true, {false, ""}},
        {"12ABC34501DE36", false, {false, kKeep}},
        {"12ABC34501DE35X", true, {false, ""}},  // fifteen characters
        {"12\xC1"
         "BC34501DE35",
         true,
         {false, ""}},  // an accented letter is not a letter of the number
        {"12.ABC.345/01DE-35 ", true, {true, "12.ABC.345/01DE-35"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ExpectOutcome(NormaliseCnpj(c.typed, c.clearIfInvalid), c.expected);
    }
}

TEST(CpfOrCnpjField, TriesTheCpfThenTheCnpjThenEmpties)
{
    const struct {
        const char* typed;
        Outcome expected;
    } cases[] = {
        {"12345678909", {true, "123.456.789-09"}},
        {"11222333000181", {true, "11.222.333/0001-81"}},
        {"12ABC34501DE35", {true, "12.ABC.345/01DE-35"}},
        {"12345", {false, ""}},
        {"12345678900", {false, ""}},
        {"", {false, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ExpectOutcome(NormaliseCpfOrCnpj(c.typed), c.expected);
    }
}

// Three letters of an alphanumeric CNPJ leave eleven digits, which may pass
// the CPF test: a valid alphanumeric CNPJ keeps its letters all the same.
TEST(CpfOrCnpjField, AValidAlphanumericCnpjIsNeverTakenForACpf)
{
    const struct {
        const char* typed;
        Outcome expected;
    } cases[] = {
        {"69.06T.79X/T817-02", {true, "69.06T.79X/T817-02"}},  // its digits are a valid CPF
        {"6906t79xt81702", {true, "69.06T.79X/T817-02"}},
        {"12AB345C000000", {true, "12.AB3.45C/0000-00"}},  // its digits are not
        {"12AB345C000099", {false, ""}},                   // neither: emptied, as before
        {"1a2b3c4d5e6f78909", {true, "123.456.789-09"}},   // letters, no CNPJ: the CPF, as before
        {"69067981702", {true, "690.679.817-02"}},         // digits only: the CPF first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ExpectOutcome(NormaliseCpfOrCnpj(c.typed), c.expected);
    }
}

TEST(CepField, TakesEightDigitsZeroFilled)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"01310100", "01310-100"},
        {"01310-100", "01310-100"},
        {"1310-1", "13101-000"},
        {"123", "12300-000"},
        {"123456789", "12345-678"},
        {"abc", ""},
        {"", ""},
        {"a1", "10000-000"},
        // The tenth character is never seen.
        {"abcdefghi1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NormaliseCep(c.typed).view(), c.expected);
    }
}

TEST(IntegerFields, ReadTheStandardConversionOfNineCharacters)
{
    const struct {
        const char* typed;
        std::int32_t integer;
        std::uint32_t magnitude;
    } cases[] = {
        {"-42", -42, 42u},
        {"12abc", 12, 12u},
        {"abc", 0, 0u},
        {"", 0, 0u},
        {"  +7", 7, 7u},
        {"999999999", 999999999, 999999999u},
        {"-99999999", -99999999, 99999999u},
        {"1234567890", 123456789, 123456789u},  // the tenth digit is not seen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ReadIntegerField(c.typed), c.integer);
        EXPECT_EQ(ReadUnsignedField(c.typed), c.magnitude);
    }
}

TEST(IntegerFields, WriteDecimalText)
{
    EXPECT_EQ(IntegerText(-42).view(), "-42");
    EXPECT_EQ(IntegerText(0).view(), "0");
    EXPECT_EQ(IntegerText(INT32_MIN).view(), "-2147483648");
    EXPECT_EQ(IntegerText(INT32_MIN).size(), 11u);
    EXPECT_EQ(IntegerText(INT32_MAX).view(), "2147483647");
    EXPECT_EQ(UnsignedText(42u).view(), "42");
    EXPECT_EQ(UnsignedText(UINT32_MAX).view(), "4294967295");
}

TEST(CodeField, ZeroFillsOrFallsBackToOne)
{
    const struct {
        std::uint32_t value;
        std::int32_t digits;
        const char* expected;
    } cases[] = {
        {7, 3, "007"},
        {0, 3, "001"},
        {1000, 3, "001"},
        {999, 3, "999"},
        {25, 3, "025"},  // what -25 reads as
        {9999, 4, "9999"},
        {10000, 4, "0001"},
        {12, 5, "00012"},
        {100000, 5, "00001"},
        {999999, 6, "999999"},
        {1000000, 6, "000001"},
        {2147483648u, 6, "000001"},
        {7, 2, ""},
        {7, 7, ""},
        {7, 0, ""},
        {7, -3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.digits);
        EXPECT_EQ(CodeText(c.value, c.digits).view(), c.expected);
    }
    EXPECT_EQ(CodeText(ReadUnsignedField("-25"), 3).view(), "025");
    EXPECT_EQ(CodeText(ReadUnsignedField(""), 3).view(), "001");
}

TEST(SelectComboByPrefix, KeyLengthIsCutToTwenty)
{
    const struct {
        std::int32_t length;
        std::size_t expected;
    } cases[] = {{0, 0},   {1, 1},          {3, 3},  {20, 20},
                 {21, 20}, {INT32_MAX, 20}, {-1, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(ComboKeyLength(c.length), c.expected);
    }
}

TEST(SelectComboByPrefix, KeyIsFilledWithBlanks)
{
    const struct {
        const char* typed;
        std::size_t length;
        const char* expected;
    } cases[] = {
        {"1", 3, "1  "},
        {"abc", 3, "abc"},
        {"abcdef", 3, "abc"},
        {"", 2, "  "},
        {"x", 0, ""},
        {"123456789012345678901234", 20, "12345678901234567890"},
        {"1", 25, "1                   "},  // never beyond twenty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PadComboKey(c.typed, c.length).view(), c.expected);
    }
}

TEST(FieldText, DropsWhatIsBeyondItsCapacity)
{
    FieldText text(std::string(100, 'x'));
    EXPECT_EQ(text.size(), FieldText::kCapacity);
    EXPECT_EQ(std::string(text.c_str()), std::string(FieldText::kCapacity, 'x'));
}

}  // namespace
