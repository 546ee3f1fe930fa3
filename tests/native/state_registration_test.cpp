// The state registration of every state: a valid number of each layout,
// each of its check digits corrupted, the fixed digits and lengths, the
// exempt word, and the typed forms the routines take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"
#include "tests/native/document_cases.h"

namespace {

using namespace bilmex::detail;
using document_cases::Corrupted;
using document_cases::Written;

struct ValidNumber {
    const char* state;
    const char* typed;
    const char* bare;
    const char* shown;
    std::vector<std::size_t> checkDigits;  // their places in bare, the "P" not counted
};

// The examples of each state's published rule where it gives one, and
// numbers made by the rule where it does not.
const ValidNumber kValidNumbers[] = {
    {"AC", "01.004.823/001-12", "0100482300112", "01.004.823/001-12", {11, 12}},
    {"AL", "240000048", "240000048", "240000048", {8}},
    {"AL", "24.3.12345-0", "243123450", "243123450", {8}},
    {"AP", "030123459", "030123459", "030123459", {8}},     // from 03019023: sum as it is
    {"AP", "03.017.000-7", "030170007", "030170007", {8}},  // up to 03017000: 5 added
    {"AP", "030170011", "030170011", "030170011", {8}},     // 03017001 on: 9 added
    {"AM", "04.210.714-8", "042107148", "04.210.714-8", {8}},
    {"BA", "1234567-48", "123456748", "1234567-48", {7, 8}},  // modulus 10
    {"BA", "1623456-51", "162345651", "1623456-51", {7, 8}},  // modulus 11
    {"BA", "123456-63", "12345663", "123456-63", {6, 7}},     // 8 digits, modulus 10
    {"BA", "612345-57", "61234557", "612345-57", {6, 7}},     // 8 digits, modulus 11
    {"CE", "06000001-5", "060000015", "06000001-5", {8}},
    {"DF", "07300001001-09", "0730000100109", "07.300.001/001-09", {11, 12}},
    {"ES", "082.560.66-8", "082560668", "082.560.66-8", {8}},
    {"GO", "10.987.654-7", "109876547", "10.987.654-7", {8}},
    {"GO", "20.123.456-4", "201234564", "20.123.456-4", {8}},
    {"MA", "12.000.038-5", "120000385", "12.000.038-5", {8}},
    {"MT", "0013000001-9", "00130000019", "0013000001-9", {10}},
    {"MS", "28.322.136-4", "283221364", "28.322.136-4", {8}},
    {"MG", "062.307.904/0081", "0623079040081", "062.307.904/0081", {11, 12}},
    {"PA", "15-999999-5", "159999995", "15-999999-5", {8}},
    {"PA", "75-981099-0", "759810990", "75-981099-0", {8}},
    {"PB", "06000001-5", "060000015", "06000001-5", {8}},
    {"PR", "123.45678-50", "1234567850", "123.45678-50", {8, 9}},
    {"PE", "0321418-40", "032141840", "0321418-40", {7, 8}},
    {"PE", "18.1.001.0000004-9", "18100100000049", "18.1.001.0000004-9", {13}},
    {"PI", "01234567-9", "012345679", "01234567-9", {8}},
    {"RJ", "99.999.99-3", "99999993", "99.999.99-3", {7}},
    {"RN", "20.040.040-1", "200400401", "20.040.040-1", {8}},
    {"RN", "20.0.040.040-0", "2000400400", "20.0.040.040-0", {9}},
    {"RS", "224/3658792", "2243658792", "224/3658792", {9}},
    {"RO", "0000000062521-3", "00000000625213", "0000000062521-3", {13}},
    {"RO", "101.62521-3", "101625213", "101.62521-3", {8}},
    {"RR", "24006628-1", "240066281", "24006628-1", {8}},
    {"SC", "251.040.852", "251040852", "251.040.852", {8}},
    {"SP", "110.042.490.114", "110042490114", "110.042.490.114", {8, 11}},
    {"SP", "P-01100424.3/002", "P011004243002", "P-01100424.3/002", {8}},
    {"SE", "27123456-3", "271234563", "27123456-3", {8}},
    {"TO", "29.022.783-6", "290227836", "29.022.783-6", {8}},
    {"TO", "29 01 022783 6", "29010227836", "29.01.022783-6", {10}},
};

std::string Label(const ValidNumber& n)
{
    return std::string(n.state) + " " + n.typed;
}

TEST(StateRegistration, EveryStateHasAValidNumber)
{
    const char* const states[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                  "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                  "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    for (const char* state : states) {
        SCOPED_TRACE(state);
        bool found = false;
        for (const ValidNumber& n : kValidNumbers) found = found || std::string(n.state) == state;
        EXPECT_TRUE(found);
    }
}

TEST(StateRegistration, ValidNumbersAreNormalisedAndMasked)
{
    for (const ValidNumber& n : kValidNumbers) {
        SCOPED_TRACE(Label(n));
        EXPECT_EQ(IsValidStateRegistration(n.state, n.typed, BILMEX_EXEMPT_REFUSED), 1);
        EXPECT_EQ(
            Written(BILMEX_STATE_REGISTRATION_SIZE,
                    [&](char* b) { return NormaliseStateRegistration(n.state, n.typed, 0, b); }),
            n.bare);
        EXPECT_EQ(Written(BILMEX_STATE_REGISTRATION_SIZE,
                          [&](char* b) { return FormatStateRegistration(n.state, n.typed, 0, b); }),
                  n.shown);
        EXPECT_TRUE(IsValidStateRegistrationNumber(n.state, n.bare));
        // What the routines write reads back as the same number.
        EXPECT_EQ(IsValidStateRegistration(n.state, n.shown, 0), 1);
    }
}

TEST(StateRegistration, EachCorruptedCheckDigitIsRefused)
{
    for (const ValidNumber& n : kValidNumbers) {
        const std::string bare = n.bare;
        const bool rural = bare.front() == 'P';
        for (const std::size_t place : n.checkDigits) {
            const std::string corrupted = Corrupted(bare, place + (rural ? 1 : 0));
            SCOPED_TRACE(Label(n) + " as " + corrupted);
            EXPECT_FALSE(IsValidStateRegistrationNumber(n.state, corrupted));
            EXPECT_EQ(IsValidStateRegistration(n.state, corrupted.c_str(), 1), 0);
        }
    }
}

// Each case breaks one rule of a state other than its check digits (the
// check digits are right for the digits given).
TEST(StateRegistration, LengthsAndFixedDigitsAreHeld)
{
    const struct {
        const char* state;
        const char* bare;
        bool valid;
        const char* why;
    } cases[] = {
        {"AC", "0200482300194", false, "Acre's numbers begin 01"},
        {"AL", "241000041", false, "Alagoas' third digit is no kind of company"},
        {"AL", "248000047", true, "8: micro company"},
        {"AP", "040123456", false, "Amapa's numbers begin 03"},
        {"AP", "030000000", false, "03000000 lies in no range"},
        {"AM", "000000000", false, "a sum of 0 gives 11, no digit"},
        {"CE", "000000000", true, "the common rule gives 0"},
        {"DF", "0830000100172", false, "the Distrito Federal's numbers begin 07"},
        {"GO", "121234568", false, "Goias' numbers begin 10, 11, 15 or 20 to 29"},
        {"GO", "151234566", true, "15, of the earlier roteiro"},
        {"GO", "101031051", true, "in 10103105 to 10119997 a rest of 1 gives 1"},
        {"GO", "101031050", false, "there it does not give 0"},
        {"GO", "110944020", true, "11094402 takes 0"},
        {"GO", "110944021", true, "and 1"},
        {"MA", "130000388", false, "Maranhao's numbers begin 12"},
        {"MS", "293221367", false, "Mato Grosso do Sul's numbers begin 28"},
        {"PA", "169999998", false, "Para's numbers begin 15 or 75"},
        {"RN", "210400404", false, "Rio Grande do Norte's numbers begin 20"},
        {"RR", "250066283", false, "Roraima's numbers begin 24"},
        {"TO", "29040227836", false, "04 is no kind of company in Tocantins"},
        {"TO", "29990227836", true, "99: the old register"},
        {"RJ", "999999930", false, "Rio de Janeiro's numbers have 8 digits"},
        {"SC", "25104085", false, "Santa Catarina's have 9"},
        {"SP", "11004249011", false, "Sao Paulo's have 12"},
        {"MG", "62307904008", false, "Minas Gerais' have 13"},
        {"MT", "130000019", true, "Mato Grosso's shorter numbers read with zeros before them"},
        {"MT", "13000001", false, "but not fewer than 9 digits"},
        {"BA", "1234567", false, "Bahia's have 8 or 9"},
        {"AC", "", false, "no digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.bare + ": " + c.why);
        EXPECT_EQ(IsValidStateRegistrationNumber(c.state, c.bare), c.valid);
    }
}

TEST(StateRegistration, TypedFormsAreRead)
{
    const struct {
        const char* state;
        const char* typed;
        const char* shown;  // empty: not valid
    } cases[] = {
        {"SP", " 110 042 490 114 ", "110.042.490.114"},
        {"sp", "110042490114", "110.042.490.114"},  // the state in small letters
        {"Sp", "p-01100424.3/002", "P-01100424.3/002"},
        {"SP", "P 011004243002", "P-01100424.3/002"},
        {"SP", "011004243002", ""},          // without its P the rural number is no number
        {"RJ", "P99999993", "99.999.99-3"},  // a P counts in Sao Paulo only
        {"MG", "062a307b904c0081", "062.307.904/0081"},  // letters are skipped
        {"MT", "13.000.001-9", "0013000001-9"},
        {"PE", "032141840", "0321418-40"},
        {"XX", "110042490114", ""},
        {"", "110042490114", ""},
        {"S", "110042490114", ""},
        {"SPX", "110042490114", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.typed);
        EXPECT_EQ(Written(BILMEX_STATE_REGISTRATION_SIZE,
                          [&](char* b) { return FormatStateRegistration(c.state, c.typed, 0, b); }),
                  c.shown);
        EXPECT_EQ(IsValidStateRegistration(c.state, c.typed, 0), c.shown[0] != '\0' ? 1 : 0);
    }
}

TEST(StateRegistration, ExemptIsAcceptedWhereTheCallerAllowsIt)
{
    const struct {
        const char* state;
        const char* typed;
        int32_t exemption;
        const char* written;
    } cases[] = {
        {"SP", "ISENTO", BILMEX_EXEMPT_ACCEPTED, "ISENTO"},
        {"BA", " isento ", BILMEX_EXEMPT_ACCEPTED, "ISENTO"},
        {"rs", "Isento.", 7, "ISENTO"},  // any nonzero value accepts
        {"SP", "ISENTO", BILMEX_EXEMPT_REFUSED, ""},
        {"SP", "ISENTA", BILMEX_EXEMPT_ACCEPTED, ""},
        {"SP", "ISENTO 1", BILMEX_EXEMPT_ACCEPTED, ""},
        {"XX", "ISENTO", BILMEX_EXEMPT_ACCEPTED, ""},  // an unknown state takes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.typed);
        for (auto writer : {FormatStateRegistration, NormaliseStateRegistration})
            EXPECT_EQ(Written(BILMEX_STATE_REGISTRATION_SIZE,
                              [&](char* b) { return writer(c.state, c.typed, c.exemption, b); }),
                      c.written);
        EXPECT_EQ(IsValidStateRegistration(c.state, c.typed, c.exemption),
                  c.written[0] != '\0' ? 1 : 0);
    }
}

TEST(StateRegistration, NullAndLongTextsAreNoNumber)
{
    char buffer[BILMEX_STATE_REGISTRATION_SIZE] = "garbage";
    EXPECT_EQ(IsValidStateRegistration(nullptr, "110042490114", 0), 0);
    EXPECT_EQ(IsValidStateRegistration("SP", nullptr, 0), 0);
    EXPECT_STREQ(FormatStateRegistration("SP", nullptr, 0, buffer), "");
    EXPECT_EQ(FormatStateRegistration("SP", "110042490114", 0, nullptr), nullptr);
    // Blanks up to the limit are read; one more and the text is no number.
    const std::string atLimit = std::string(BILMEX_TYPED_LIMIT - 12, ' ') + "110042490114";
    EXPECT_EQ(IsValidStateRegistration("SP", atLimit.c_str(), 0), 1);
    EXPECT_EQ(IsValidStateRegistration("SP", (" " + atLimit).c_str(), 0), 0);
}

}  // namespace
