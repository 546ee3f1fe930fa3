// PIS/PASEP/NIT, voter card and driver licence: valid numbers, each check
// digit corrupted, the exceptions of each rule and the typed forms.
#include <gtest/gtest.h>

#include <string>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"
#include "tests/native/document_cases.h"

namespace {

using namespace bilmex::detail;
using document_cases::Corrupted;
using document_cases::Written;

struct Case {
    const char* typed;
    const char* bare;  // empty: not valid
    const char* shown;
};

TEST(Pis, ChecksAndMasks)
{
    const Case cases[] = {
        {"120.56874.10-7", "12056874107", "120.56874.10-7"},
        {"71282677380", "71282677380", "712.82677.38-0"},
        {"237.95126.95-5", "23795126955", "237.95126.95-5"},
        {"500.12973.80-3", "50012973803", "500.12973.80-3"},
        {"500.12973.80-1", "", ""},
        // One digit repeated is no PIS, though its check digit agrees.
        {"00000000000", "", ""},
        {"000.00000.00-0", "", ""},
        {"1205687410", "", ""},    // ten digits
        {"120568741070", "", ""},  // twelve
        {"PIS 120 56874 10 7", "12056874107", "120.56874.10-7"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(IsValidPis(c.typed), c.bare[0] != '\0' ? 1 : 0);
        EXPECT_EQ(Written(BILMEX_PIS_SIZE, [&](char* b) { return NormalisePis(c.typed, b); }),
                  c.bare);
        EXPECT_EQ(Written(BILMEX_PIS_SIZE, [&](char* b) { return FormatPis(c.typed, b); }),
                  c.shown);
    }
    EXPECT_FALSE(IsValidPisDigits(Corrupted("12056874107", 10)));
}

TEST(VoterCard, ChecksMasksAndState)
{
    const struct {
        const char* typed;
        const char* shown;  // empty: not valid
        const char* state;
    } cases[] = {
        {"1023 8501 0671", "1023 8501 0671", "PR"},
        {"743650641660", "7436 5064 1660", "RN"},
        {"525028881694", "5250 2888 1694", "RN"},
        {"123456782895", "1234 5678 2895", "ZZ"},  // 28: voters abroad
        // In Sao Paulo (01) and Minas Gerais (02) a rest of 0 gives 1.
        {"000000000116", "0000 0000 0116", "SP"},
        {"000000000108", "", ""},
        {"000000000302", "0000 0000 0302", "RJ"},  // elsewhere 0 stays 0
        {"123456780299", "1234 5678 0299", "MG"},
        {"123456780003", "", ""},  // state 00
        {"123456782906", "", ""},  // state 29
        {"10238501067", "", ""},   // eleven digits
        {"153016161686", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(IsValidVoterCard(c.typed), c.shown[0] != '\0' ? 1 : 0);
        EXPECT_EQ(
            Written(BILMEX_VOTER_CARD_SIZE, [&](char* b) { return FormatVoterCard(c.typed, b); }),
            c.shown);
        EXPECT_EQ(Written(3, [&](char* b) { return VoterCardState(c.typed, b); }), c.state);
    }
    for (const std::size_t place : {10u, 11u}) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(IsValidVoterCardDigits(Corrupted("102385010671", place)));
    }
}

TEST(Cnh, ChecksBothDigits)
{
    const struct {
        const char* typed;
        bool valid;
    } cases[] = {
        {"69044271146", true},
        {"62472927637", true},
        {"00000000119", true},  // the first digit is the rest itself: 1 gives 1
        {"000.000.001-19", true},
        {"00100000306", true},  // a first rest of 10: digit 0, and 2 less on the second
        {"00100001107", true},
        {"00100003809", true},  // 0 less 2 is 9, modulo 11
        {"00100004600", true},  // 1 less 2 is 10, which gives 0
        {"38947185108", true},  // 10 less 2 is 8
        {"38947185100", false},
        {"46190476839", false},
        {"11111111111", false},  // one digit repeated, though its check digits agree
        {"00000000000", false},
        {"6904427114", false},
        {"690442711460", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(IsValidCnh(c.typed), c.valid ? 1 : 0);
    }
    for (const std::size_t place : {9u, 10u}) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(IsValidCnhDigits(Corrupted("69044271146", place)));
    }
    EXPECT_EQ(Written(BILMEX_CNH_SIZE, [](char* b) { return FormatCnh("690.442.711-46", b); }),
              "69044271146");
    EXPECT_EQ(Written(BILMEX_CNH_SIZE, [](char* b) { return NormaliseCnh("6904427114", b); }), "");
}

TEST(PersonalNumbers, NullTextsAndBuffers)
{
    char buffer[BILMEX_PIS_SIZE] = "garbage";
    EXPECT_EQ(IsValidPis(nullptr), 0);
    EXPECT_EQ(IsValidVoterCard(nullptr), 0);
    EXPECT_EQ(IsValidCnh(nullptr), 0);
    EXPECT_STREQ(FormatPis(nullptr, buffer), "");
    EXPECT_EQ(FormatPis("12056874107", nullptr), nullptr);
    EXPECT_EQ(VoterCardState("102385010671", nullptr), nullptr);
}

}  // namespace
