// Decimal numbers in the Brazilian style: sequence numbers, rounding to
// cents, reading either style, writing with separators, and the decisions of
// the decimal dialog fields.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "common/bilmex.h"
#include "common/numbers/detail/numbers.h"

namespace {

using bilmex::detail::DecimalText;
using bilmex::detail::NormaliseDecimalField;
using bilmex::detail::ReadDecimalField;
using bilmex::detail::TextToNumber;
using bilmex::detail::TrimmedDecimals;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// FormatDecimal into a buffer of exactly the documented size, on the heap so
// that the address sanitizer sees any write past it; pre-filled so that a
// routine that forgets the terminator is caught.
std::string Format(double value, std::int32_t decimals)
{
    auto buffer = std::make_unique<char[]>(BILMEX_DECIMAL_TEXT_SIZE);
    std::memset(buffer.get(), '#', BILMEX_DECIMAL_TEXT_SIZE);
    EXPECT_EQ(FormatDecimal(value, buffer.get(), decimals), buffer.get());
    return buffer.get();
}

std::string FormatTrimmed(double value, std::int32_t minDecimals, std::int32_t maxDecimals)
{
    auto buffer = std::make_unique<char[]>(BILMEX_DECIMAL_TEXT_SIZE);
    std::memset(buffer.get(), '#', BILMEX_DECIMAL_TEXT_SIZE);
    EXPECT_EQ(FormatDecimalTrimmed(value, buffer.get(), minDecimals, maxDecimals), buffer.get());
    return buffer.get();
}

// The sign of a zero matters to the field texts: compare bit for bit.
void ExpectSameDouble(double expected, double actual)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
        return;
    }
    EXPECT_EQ(expected, actual);
    EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << actual;
}

// ---- The cases every platform and locale must agree on. ----

struct RoundCase {
    double value;
    double expected;
};
const RoundCase kRoundCases[] = {
    {2.675, 2.67},  // stored just below 2.675
    {0.125, 0.12},  // an exact half goes to the even cent
    {0.375, 0.38},
    {-2.675, -2.67},
    {10, 10},
    {999.995, 1000},  // stored just above
    {1.005, 1.0},     // stored just below
    {0.005, 0.01},    // stored just above
    {-0.001, -0.0},   // rounds to a negative zero, as "%.2lf" and strtod give
    {123456789.125, 123456789.12},
    {1e46, 1e46},
    {-9.9e46, -9.9e46},
    {1e47, 1e47},  // past the text's room: a whole number already
    {1e300, 1e300},
    {-1e300, -1e300},
    {5e-324, 0.0},
    {kInf, kInf},
    {-kInf, -kInf},
    {kNaN, kNaN},
};

struct ParseCase {
    const char* text;
    double expected;
};
const ParseCase kParseCases[] = {
    {"1.234,56", 1234.56},
    {"1,234.56", 1234.56},
    {"12,5", 12.5},
    {"-3,2", -3.2},
    {"1.234.567", 1234.567},
    {"1.000.000,00", 1000000},
    {"", 0},
    {"R$ 5,00", 0},
    {" 7,5", 7.5},
    {"\t\n\v\f\r7,5", 7.5},
    {"1e3", 13},
    {"1E3", 1000},
    {"1E-2", 0.01},
    {"1,5E2", 150},
    {"2E", 2},
    {"+4,25", 4.25},
    {"- 5", 0},
    {"+-5", 0},
    {"--5", 0},
    {"-", 0},
    {",5", 0.5},
    {"5,", 5},
    {",", 0},
    {"12abc", 12},
    {"inf", 0},
    {"nan", 0},
    {"INF", 0},
    {"0x10", 0},
    {"00012,50", 12.5},
    // Only the first 30 characters count: 35 characters, the last 5 unread.
    {"0000000000"
     "0000000000"
     "0000000"
     "1,5"
     "99999",
     1.5},
    {"123456789012345678901234567890"
     "12345",
     123456789012345678901234567890.0},
    {"1E400", kInf},
    {"-1E400", -kInf},
    {"1E-400", 0},
    {"-1E-400", -0.0},
    {"1E-310", 1e-310},
};

struct FormatCase {
    double value;
    std::int32_t decimals;
    const char* expected;
};
const FormatCase kFormatCases[] = {
    {1234567.891, 2, "1.234.567,89"},
    {-1234.5, 2, "-1.234,50"},
    {999.995, 2, "1.000,00"},
    {0, 2, "0,00"},
    {-0.0, 2, "0,00"},  // a negative zero is not below 0
    {-0.001, 2, "-0,00"},
    {1000, 0, "1.000"},
    {100, 0, "100"},
    {123456, 3, "123.456,000"},
    {2.5, 0, "2"},
    {1.5, 0, "2"},
    {0.125, 2, "0,12"},
    {0.375, 2, "0,38"},
    {2.675, 2, "2,67"},
    {12, 1, "12,0"},
    {999, 0, "999"},
    {-999999.5, 0, "-1.000.000"},
    {0.5, -3, "0"},  // decimals below 0 count as 0
    // The room of the fixed-point text: 31 characters and no more.
    {0, 29, "0,00000000000000000000000000000"},
    {0, 30, ""},
    {1, 1000000, ""},
    {1e30, 0, "1.000.000.000.000.000.019.884.624.838.656"},
    {-1e30, 0, "-1.000.000.000.000.000.019.884.624.838.656"},
    {1e31, 0, "9.999.999.999.999.999.635.896.294.965.248"},  // stored below 10^31
    {2e31, 0, ""},
    {1e27, 2, "1.000.000.000.000.000.013.287.555.072,00"},
    {1e28, 2, "9.999.999.999.999.999.583.119.736.832,00"},
    {2e28, 2, ""},
    {1e300, 2, ""},
    {-1e300, 0, ""},
    {kInf, 2, ""},
    {-kInf, 2, ""},
    {kNaN, 2, ""},
};

struct TrimmedCase {
    double value;
    std::int32_t minDecimals;
    std::int32_t maxDecimals;
    const char* expected;
};
const TrimmedCase kTrimmedCases[] = {
    {12.5, 1, 4, "12,5"},  {12.5, 2, 4, "12,50"}, {1.2345, 2, 4, "1,2345"},
    {100, 2, 2, "100,00"}, {100, 1, 3, "100,0"},  {100, 0, 0, "100"},
    {12, 0, 2, "12"},  // the "," goes with the last decimal
    {1000, 0, 3, "1.000"}, {12.5, 0, 2, "12,5"},  {0, 0, 2, "0"},
    {100, -2, 0, "100"},                           // a minimum below 0 never eats integer zeros
    {100, -2, 2, "100"},   {12.5, 3, 2, "12,50"},  // a minimum above the maximum removes nothing
    {1e300, 0, 2, ""},     {kNaN, 0, 2, ""},
};

void CheckRounding()
{
    for (const auto& c : kRoundCases) {
        SCOPED_TRACE(testing::Message() << c.value);
        ExpectSameDouble(c.expected, RoundTo2(c.value));
    }
}

void CheckParsing()
{
    for (const auto& c : kParseCases) {
        SCOPED_TRACE(c.text);
        ExpectSameDouble(c.expected, ParseDecimal(c.text));
    }
}

void CheckFormatting()
{
    for (const auto& c : kFormatCases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
        EXPECT_EQ(c.expected, Format(c.value, c.decimals));
    }
    for (const auto& c : kTrimmedCases) {
        SCOPED_TRACE(testing::Message()
                     << c.value << " with " << c.minDecimals << " to " << c.maxDecimals);
        EXPECT_EQ(c.expected, FormatTrimmed(c.value, c.minDecimals, c.maxDecimals));
    }
}

TEST(NextNumber, WrapsAtTheLimitOfItsDigits)
{
    const struct {
        std::uint32_t last;
        std::int32_t digits;
        std::uint32_t expected;
    } cases[] = {
        {0, 3, 1},
        {1, 3, 2},
        {998, 3, 999},
        {999, 3, 1},
        {5000, 3, 1},
        {123456789, 12, 123456790},
        {999999998, 9, 999999999},
        {999999999, 9, 1},
        {999999999, 12, 1},
        {0xFFFFFFFFu, 9, 1},
        {0, 0, 1},
        {5, 0, 1},
        {5, -4, 1},
        {8, 1, 9},
        {9, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " with " << c.digits << " digits");
        EXPECT_EQ(c.expected, NextNumber(c.last, c.digits));
    }
}

TEST(RoundTo2, RoundsTheStoredValueToTheNearestCent)
{
    CheckRounding();
}

TEST(ParseDecimal, TakesTheLastSeparatorForTheDecimalPoint)
{
    CheckParsing();
}

TEST(ParseDecimal, ReadsNoFurtherThanTheTerminatorOfAShortText)
{
    // Exactly sized on the heap: reading the 30 characters regardless would
    // be caught by the address sanitizer.
    auto text = std::make_unique<char[]>(4);
    std::memcpy(text.get(), "7,5", 4);
    EXPECT_EQ(7.5, ParseDecimal(text.get()));
}

TEST(FormatDecimal, GroupsThousandsAndRoundsToTheDecimals)
{
    CheckFormatting();
}

TEST(FormatDecimal, TheLongestTextFillsTheDocumentedBuffer)
{
    // 31 integer digits with their 10 separators and the sign.
    const std::string text = Format(-9.999999999999999e30, 0);
    EXPECT_EQ(std::size_t{BILMEX_DECIMAL_TEXT_SIZE - 1}, text.size()) << text;
    // Every text that fits has at most that length.
    for (int exponent = -5; exponent <= 40; ++exponent)
        for (std::int32_t decimals = 0; decimals <= 31; ++decimals) {
            SCOPED_TRACE(testing::Message() << "1e" << exponent << " with " << decimals);
            const std::string t = Format(-7.777777777777777 * std::pow(10.0, exponent), decimals);
            EXPECT_LE(t.size(), std::size_t{BILMEX_DECIMAL_TEXT_SIZE - 1});
        }
}

// The digits must be those of a correctly rounded printf in the "C" locale,
// which glibc is: compare a spread of amounts against it.
TEST(FormatDecimal, MatchesTheCorrectlyRoundedFixedPointConversion)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> amounts(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        const double value = i % 2 ? amounts(random) : std::round(amounts(random)) / 1000.0;
        const std::int32_t decimals = i % 4;
        char reference[64];
        std::snprintf(reference, sizeof reference, "%.*f", decimals, std::fabs(value));
        std::string expected;
        for (const char c : std::string(reference)) expected += c == '.' ? ',' : c;
        const std::string text = Format(value, decimals);
        std::string digitsOnly;
        for (const char c : text)
            if (c != '.' && c != '-') digitsOnly += c;
        SCOPED_TRACE(testing::Message() << value << " with " << decimals);
        ASSERT_EQ(expected, digitsOnly);
        // And ParseDecimal reads back the value rounded to those decimals.
        if (decimals == 2) {
            ASSERT_EQ(RoundTo2(value), ParseDecimal(text.c_str()));
        }
    }
}

// Decimal separators are fixed in code: under a Brazilian locale, whose
// printf writes "," and whose strtod wants it, every digit stays the same.
TEST(Numbers, GiveTheSameDigitsUnderABrazilianLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "pt_BR.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "pt_BR.utf8") == nullptr)
        GTEST_SKIP() << "the pt_BR.UTF-8 locale is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ("0,5", probe) << "the locale is not in force";
    CheckRounding();
    CheckParsing();
    CheckFormatting();
    ExpectSameDouble(1234.5, TextToNumber("1234.5"));
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(TextToNumber, FollowsTheCLibraryConversionOfTheDecimalForm)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},       {"  12.5xyz", 12.5}, {"-0", -0.0},    {".5", 0.5},   {"5.", 5},
        {".", 0},      {"1e", 1},           {"1e+", 1},      {"1e+2", 100}, {"1e-2", 0.01},
        {"-.5", -0.5}, {"+.5e1", 5},        {"infinity", 0}, {"1,5", 1},    {"1e999", kInf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectSameDouble(c.expected, TextToNumber(c.text));
    }
}

// ---- The decimal fields: text as read and limit in, text to show out. ----

struct FieldCase {
    const char* typed;
    std::uint64_t limit;
    std::int32_t decimals;
    bool magnitudeOnly;
    const char* shown;
    double readBack;
};

TEST(DecimalField, NormalisesTheFieldText)
{
    const FieldCase cases[] = {
        {"1234,5", 10, 2, false, "1.234,50", 1234.5},
        {"1.234,5", 10, 2, false, "1.234,50", 1234.5},
        {"-7", 10, 2, true, "7,00", 7},
        {"-7", 10, 2, false, "-7,00", -7},
        {"12345678,9", 10, 2, false, "0,00", 0},  // 12.345.678,90 is 13 characters
        {"abc", 10, 2, false, "0,00", 0},
        {"", 10, 2, false, "0,00", 0},
        {"1234567,8", 12, 2, false, "1.234.567,80", 1234567.8},
        {"1,005", 10, 2, false, "1,00", 1},  // rounded as stored, read back rounded
        {"1234", 10, 0, false, "1.234", 1234},
        {"1.234", 10, 0, false, "1.234", 1234},  // its own text reads the same again
        {"1.234.567", 0, 0, false, "1.234.567", 1234567},
        // With decimals the typed text is read by ParseDecimal: its last
        // separator is the decimal point.
        {"1.234", 10, 2, false, "1,23", 1.23},
        {"2.500", 10, 3, false, "2,500", 2.5},
        {"-1.234.567", 0, 2, false, "-1.234,57", -1234.57},
        {"1.234", 10, 0, true, "1.234", 1234},
        {"1.5", 10, 2, false, "1,50", 1.5},
        {"1.2345", 10, 2, false, "1,23", 1.23},
        {"1,234", 10, 0, false, "1", 1},
        {"2,5", 10, 0, false, "2", 2},
        // No limit (a control that does not say): the read-back's 20 count.
        {"1234567890123,45", 0, 2, false, "1.234.567.890.123,45", 1234567890123.45},
        {"12345678901234,5", 0, 2, false, "0,00", 0},
        {"12345678901234,5", 30000, 2, false, "0,00", 0},
        {"12345678,9", 13, 2, false, "12.345.678,90", 12345678.9},
        {"1E30", 0, 2, false, "0,00", 0},
        {"1E400", 0, 2, false, "0,00", 0},
        {"-1E400", 0, 2, true, "0,00", 0},
        {"5", 3, 2, false, "0,00", 0},  // the zero text itself may pass the limit
        {"5", 0, 29, false, "0,00000000000000000000000000000", 0},
        {"5", 0, 30, false, "", 0},
        {"5", 0, -1, false, "5", 5},
        // At most 20 characters are read, however many are given.
        {"1,5                    9", 0, 2, false, "1,50", 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" limit " << c.limit << " with "
                                        << c.decimals << (c.magnitudeOnly ? " magnitude" : ""));
        DecimalText shown;
        shown.fill('#');
        const std::size_t length =
            NormaliseDecimalField(c.typed, c.limit, c.decimals, c.magnitudeOnly, shown);
        EXPECT_STREQ(c.shown, shown.data());
        EXPECT_EQ(std::strlen(c.shown), length);
        ExpectSameDouble(c.readBack, ReadDecimalField(shown.data()));
    }
}

TEST(DecimalField, ReadsWholeNumbersWithThousandsSeparators)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.234", 1234},     {"-1.234.567", -1234567}, {" +12.345", 12345},    {"1.234  ", 1234},
        {"1.23", 1.23},      {"1.2345", 1.2345},       {"1234.567", 1234.567}, {"1.234,5", 1234.5},
        {"1.234.5", 1234.5}, {".234", 0.234},          {"1.234x", 1.234},      {"1,234", 1.234},
        {"1.234e", 1.234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, ReadDecimalField(c.text));
    }
}

// Only a field with no decimals writes whole amounts with thousands marks
// alone; a field with decimals reads every text as ParseDecimal does.
TEST(DecimalField, ReadsGroupedWholeNumbersOnlyWithoutDecimals)
{
    const struct {
        const char* text;
        std::int32_t decimals;
        double expected;
    } cases[] = {
        {"1.234", 0, 1234},    {"1.234", -1, 1234},   {"1.234", 1, 1.234},
        {"1.234", 2, 1.234},   {"2.500", 3, 2.5},     {"-1.234.567", 2, -1234.567},
        {"1.234,00", 2, 1234}, {"1.234,00", 0, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " with " << c.decimals);
        EXPECT_EQ(c.expected, ReadDecimalField(c.text, c.decimals));
    }
}

// A trimmed field that may come down to no decimals reads its texts as a
// field without decimals does, so its own whole amounts read back whole; one
// that always shows decimals reads a typed text by ParseDecimal.
TEST(TrimmedDecimalField, ReadsGroupedWholeNumbersOnlyWhenItMayShowNoDecimals)
{
    const struct {
        const char* typed;
        std::int32_t minDecimals, maxDecimals;
        const char* first;
        const char* second;
    } cases[] = {
        {"1.234", 0, 2, "1.234,00", "1.234"},
        {"1234", 0, 2, "1.234,00", "1.234"},
        {"2.500", 1, 3, "2,500", "2,5"},
        {"1.234", 2, 2, "1,23", "1,23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.typed << " with " << c.minDecimals << " to " << c.maxDecimals);
        DecimalText first, second;
        NormaliseDecimalField(c.typed, 0, c.maxDecimals, c.minDecimals, false, first);
        EXPECT_STREQ(c.first, first.data());
        const double value = ReadDecimalField(first.data(), c.minDecimals);
        const std::int32_t decimals = TrimmedDecimals(value, c.minDecimals, c.maxDecimals);
        NormaliseDecimalField(first.data(), 0, decimals, c.minDecimals, false, second);
        EXPECT_STREQ(c.second, second.data());
        // Normalised again from its own text, the field shows the same.
        DecimalText again;
        NormaliseDecimalField(second.data(), 0, c.maxDecimals, c.minDecimals, false, again);
        EXPECT_EQ(ReadDecimalField(again.data(), c.minDecimals),
                  ReadDecimalField(second.data(), c.minDecimals));
    }
}

TEST(TrimmedDecimalField, DropsTrailingZerosDownToTheMinimum)
{
    const struct {
        double value;
        std::int32_t minDecimals;
        std::int32_t maxDecimals;
        std::int32_t expected;
    } cases[] = {
        {12.5, 2, 4, 2}, {3.1416, 2, 4, 4}, {7.5, 0, 2, 1}, {12, 0, 2, 0},
        {1234, 0, 2, 0}, {0, 0, 3, 0},      {100, 0, 0, 0}, {100, -3, 0, 0},
        {100, -3, 2, 0}, {12.5, 5, 4, 4},   {12, 1, -2, 0}, {1e300, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.value << " with " << c.minDecimals << " to " << c.maxDecimals);
        EXPECT_EQ(c.expected, TrimmedDecimals(c.value, c.minDecimals, c.maxDecimals));
    }
}

// A field normalised again with its own text keeps its value: users tab
// through fields more than once.
TEST(DecimalField, ItsOwnTextIsAFixedPoint)
{
    const char* typed[] = {"1234", "1234567", "-98765,4321", "0,5", "12", "999,995", "1.000"};
    for (const char* text : typed)
        for (std::int32_t decimals = 0; decimals <= 4; ++decimals) {
            SCOPED_TRACE(testing::Message() << text << " with " << decimals);
            DecimalText first, second;
            NormaliseDecimalField(text, 0, decimals, false, first);
            NormaliseDecimalField(first.data(), 0, decimals, false, second);
            EXPECT_STREQ(first.data(), second.data());
        }
}

}  // namespace
