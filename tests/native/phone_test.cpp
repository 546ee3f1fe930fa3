// Phone numbers: area codes, mobile and landline numbers, the prefixes
// dropped, and the masks.
#include <gtest/gtest.h>

#include <string>

#include "common/bilmex.h"
#include "common/documents/detail/area_codes.h"
#include "common/documents/detail/documents.h"
#include "tests/native/document_cases.h"

namespace {

using namespace bilmex::detail;
using document_cases::Written;

TEST(Phone, KindsPrefixesAndMasks)
{
    const struct {
        const char* typed;
        int32_t kind;
        const char* bare;
        const char* shown;
    } cases[] = {
        {"(11) 91234-5678", BILMEX_PHONE_MOBILE, "11912345678", "(11) 91234-5678"},
        {"11912345678", BILMEX_PHONE_MOBILE, "11912345678", "(11) 91234-5678"},
        {"(11) 3123-4567", BILMEX_PHONE_LANDLINE, "1131234567", "(11) 3123-4567"},
        {"84 9 9966 2587", BILMEX_PHONE_MOBILE, "84999662587", "(84) 99966-2587"},
        {"+55 (84) 9 9966-2587", BILMEX_PHONE_MOBILE, "84999662587", "(84) 99966-2587"},
        {"+55 11 3123-4567", BILMEX_PHONE_LANDLINE, "1131234567", "(11) 3123-4567"},
        {"55 11 91234 5678", BILMEX_PHONE_MOBILE, "11912345678", "(11) 91234-5678"},
        {"0055 11 91234-5678", BILMEX_PHONE_MOBILE, "11912345678", "(11) 91234-5678"},
        {"(011) 3123-4567", BILMEX_PHONE_LANDLINE, "1131234567", "(11) 3123-4567"},
        {"0 21 11 91234-5678", BILMEX_PHONE_MOBILE, "11912345678", "(11) 91234-5678"},
        {"(0xx11) 3123-4567", BILMEX_PHONE_LANDLINE, "1131234567", "(11) 3123-4567"},
        // Area code 55 (Rio Grande do Sul) is no country code in ten or eleven digits.
        {"(55) 3222-1234", BILMEX_PHONE_LANDLINE, "5532221234", "(55) 3222-1234"},
        {"55 99123-4567", BILMEX_PHONE_MOBILE, "55991234567", "(55) 99123-4567"},
        {"+1 212 555 1234", 0, "", ""},  // another country
        {"(20) 91234-5678", 0, "", ""},  // no area code 20
        {"(10) 3123-4567", 0, "", ""},
        {"(11) 81234-5678", 0, "", ""},  // a mobile begins with 9
        {"(11) 6123-4567", 0, "", ""},   // a landline with 2 to 5
        {"(11) 1123-4567", 0, "", ""},
        {"(11) 9123-4567", 0, "", ""},  // eight digits from 9: a mobile without its 9
        {"91234-5678", 0, "", ""},      // no area code
        {"0800 123 4567", 0, "", ""},   // service numbers are not phones of a place
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PhoneKind(c.typed), c.kind);
        EXPECT_EQ(IsValidPhone(c.typed), c.kind != 0 ? 1 : 0);
        EXPECT_EQ(Written(BILMEX_PHONE_SIZE, [&](char* b) { return NormalisePhone(c.typed, b); }),
                  c.bare);
        EXPECT_EQ(Written(BILMEX_PHONE_SIZE, [&](char* b) { return FormatPhone(c.typed, b); }),
                  c.shown);
    }
}

TEST(Phone, EveryAreaCodeOfThePlan)
{
    int count = 0;
    for (int code = 0; code < 100; ++code) count += IsAreaCode(code) ? 1 : 0;
    EXPECT_EQ(count, 67);
    for (const int code : {11, 19, 21, 22, 24, 27, 28, 38, 46, 49, 51, 55, 61, 69, 77, 79, 89, 99})
        EXPECT_TRUE(IsAreaCode(code)) << code;
    for (const int code : {-1, 0,  10, 20, 23, 25, 26, 29, 30, 36, 39, 40,
                           50, 52, 56, 60, 70, 72, 76, 78, 80, 90, 100})
        EXPECT_FALSE(IsAreaCode(code)) << code;
}

}  // namespace
