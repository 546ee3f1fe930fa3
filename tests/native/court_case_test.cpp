// Court case numbers: the check digits, the courts of each segment, and the
// hidden zeros of the sequence.
#include <gtest/gtest.h>

#include <string>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"
#include "tests/native/document_cases.h"

namespace {

using namespace bilmex::detail;
using document_cases::Corrupted;
using document_cases::Written;

TEST(CourtCase, ChecksAndMasks)
{
    const struct {
        const char* typed;
        const char* shown;  // empty: not valid
    } cases[] = {
        {"0011006-07.2016.8.20.0100", "0011006-07.2016.8.20.0100"},
        {"00020802520125150049", "0002080-25.2012.5.15.0049"},
        {"20802520125150049", "0002080-25.2012.5.15.0049"},  // the zeros before it hidden
        {"1-45.2024.8.26.0001", "0000001-45.2024.8.26.0001"},
        {"00110060720168200101", ""},  // the unit changed
        {"0011006-08.2016.8.20.0100", ""},
        // 99 leaves the same rest as the check digits 02, but is not them.
        {"0000099-02.9080.5.19.5999", "0000099-02.9080.5.19.5999"},
        {"0000099-99.9080.5.19.5999", ""},
        {"45.2024.8.26.0001", ""},  // no digit of the sequence left
        {"100000001-45.2024.8.26.0001", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(IsValidCourtCase(c.typed), c.shown[0] != '\0' ? 1 : 0);
        EXPECT_EQ(
            Written(BILMEX_COURT_CASE_SIZE, [&](char* b) { return FormatCourtCase(c.typed, b); }),
            c.shown);
    }
    EXPECT_EQ(Written(BILMEX_COURT_CASE_SIZE,
                      [](char* b) { return NormaliseCourtCase("20802520125150049", b); }),
              "00020802520125150049");
    for (const std::size_t place : {7u, 8u}) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(IsValidCourtCaseDigits(Corrupted("00020802520125150049", place)));
    }
}

// Every number here has right check digits; the court decides.
TEST(CourtCase, CourtsOfEachSegment)
{
    const struct {
        const char* typed;
        bool valid;
    } cases[] = {
        {"0000001-56.2024.1.00.0000", true},                                        // STF
        {"0000001-29.2024.1.01.0000", false}, {"0000001-72.2024.2.00.0000", true},  // CNJ
        {"0000001-88.2024.3.00.0000", true},                                        // STJ
        {"0000001-36.2024.4.06.0001", true},  // TRF of the 6th region
        {"0000001-09.2024.4.07.0001", false}, {"0000001-02.2024.4.90.0000", true},  // CJF
        {"0000001-23.2024.5.00.0000", true},                                        // TST
        {"0000001-51.2024.5.24.0001", true},  {"0000001-24.2024.5.25.0001", false},
        {"0000001-83.2024.6.27.0001", true},  {"0000001-56.2024.6.28.0001", false},
        {"0000001-19.2024.7.12.0001", true},  {"0000001-89.2024.7.13.0001", false},
        {"0000001-45.2024.8.26.0001", true},  {"0000001-88.2024.8.28.0001", false},
        {"0000001-68.2024.8.00.0001", false}, {"1234567-83.2019.8.13.0024", true},
        {"0000001-24.2024.9.13.0001", true},  // the military court of Minas Gerais
        {"0000001-94.2024.9.14.0001", false}, {"0000001-40.2024.0.00.0000", false},  // no segment 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(IsValidCourtCase(c.typed), c.valid ? 1 : 0);
    }
}

}  // namespace
