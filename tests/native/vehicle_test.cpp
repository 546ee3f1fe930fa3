// The vehicle register (RENAVAM) and plates: the check digit, the older
// numbers, both plate layouts and the conversion to the Mercosul form.
#include <gtest/gtest.h>

#include <string>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"
#include "tests/native/document_cases.h"

namespace {

using namespace bilmex::detail;
using document_cases::Corrupted;
using document_cases::Written;

TEST(Renavam, ChecksAndReadsOlderNumbers)
{
    const struct {
        const char* typed;
        const char* written;  // empty: not valid
    } cases[] = {
        {"14283256656", "14283256656"},
        {"95059845976", "95059845976"},
        {"67747331626", ""},
        {"00639884962", "00639884962"},
        {"639884962", "00639884962"},     // 9 digits: the older numbers
        {"0063988.4962", "00639884962"},  // any punctuation
        {"39884962", ""},                 // 8 digits are too few
        {"006398849620", ""},             // 12 too many
        {"00000000000", ""},              // one digit repeated, though its check digit agrees
        {"000000000", ""},                // the same, as an older number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(IsValidRenavam(c.typed), c.written[0] != '\0' ? 1 : 0);
        for (auto writer : {NormaliseRenavam, FormatRenavam})
            EXPECT_EQ(Written(BILMEX_RENAVAM_SIZE, [&](char* b) { return writer(c.typed, b); }),
                      c.written);
    }
    EXPECT_FALSE(IsValidRenavamDigits(Corrupted("14283256656", 10)));
}

TEST(Plate, BothLayouts)
{
    const struct {
        const char* typed;
        int32_t layout;
        const char* bare;
        const char* shown;
    } cases[] = {
        {"ABC1234", BILMEX_PLATE_OLD, "ABC1234", "ABC-1234"},
        {"abc-1234", BILMEX_PLATE_OLD, "ABC1234", "ABC-1234"},
        {" Abc 1234 ", BILMEX_PLATE_OLD, "ABC1234", "ABC-1234"},
        {"ABC1D23", BILMEX_PLATE_MERCOSUL, "ABC1D23", "ABC1D23"},
        {"bra2e19", BILMEX_PLATE_MERCOSUL, "BRA2E19", "BRA2E19"},
        {"ABC12D3", 0, "", ""},
        {"AB12345", 0, "", ""},
        {"ABCD123", 0, "", ""},
        {"ABC123", 0, "", ""},
        {"ABC1234X", 0, "", ""},
        {"A\xC7"
         "C1234",
         0, "", ""},  // only ASCII letters count
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PlateLayout(c.typed), c.layout);
        EXPECT_EQ(IsValidPlate(c.typed), c.layout != 0 ? 1 : 0);
        EXPECT_EQ(Written(BILMEX_PLATE_SIZE, [&](char* b) { return NormalisePlate(c.typed, b); }),
                  c.bare);
        EXPECT_EQ(Written(BILMEX_PLATE_SIZE, [&](char* b) { return FormatPlate(c.typed, b); }),
                  c.shown);
    }
}

TEST(Plate, ConversionToMercosul)
{
    const struct {
        const char* typed;
        const char* converted;
    } cases[] = {
        {"ABC1034", "ABC1A34"},  {"ABC1134", "ABC1B34"}, {"ABC1234", "ABC1C34"},
        {"ABC1334", "ABC1D34"},  {"ABC1434", "ABC1E34"}, {"ABC1534", "ABC1F34"},
        {"ABC1634", "ABC1G34"},  {"ABC1734", "ABC1H34"}, {"ABC1834", "ABC1I34"},
        {"abc-1934", "ABC1J34"}, {"ABC1D23", "ABC1D23"},  // a Mercosul plate stays
        {"ABC12D3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(
            Written(BILMEX_PLATE_SIZE, [&](char* b) { return ConvertPlateToMercosul(c.typed, b); }),
            c.converted);
    }
    EXPECT_EQ(ConvertPlateToMercosul("ABC1234", nullptr), nullptr);
    EXPECT_EQ(PlateLayout(nullptr), 0);
}

}  // namespace
