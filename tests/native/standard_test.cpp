// The standard decimal conversion shared by the start mode, the switch
// table and the fixed-position fields.
#include <gtest/gtest.h>

#include <climits>

#include "common/detail/standard.h"

namespace {

using bilmex::detail::DecimalToInt;
using bilmex::detail::Magnitude;

TEST(DecimalToInt, ReadsTheStandardForms)
{
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"", 0},
        {"1", 1},
        {"  1", 1},
        {"1 more words", 1},
        {"+1", 1},
        {"-1", -1},
        {"abc", 0},
        {"2", 2},
        {"07", 7},
        {"\t\n\v\f\r 42", 42},
        {"- 5", 0},
        {"+-5", 0},
        {"12abc", 12},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        // No range check: the value wraps at 32 bits.
        {"2147483648", INT32_MIN},
        {"4294967297", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalToInt(c.text), c.expected);
    }
}

TEST(DecimalToInt, ManyDigitsWrapWithoutOverflow)
{
    const std::string digits(10000, '9');
    // 10^10000 - 1 modulo 2^32, computed by the same wrap.
    std::uint32_t expected = 0;
    for (char c : digits) expected = expected * 10u + static_cast<std::uint32_t>(c - '0');
    EXPECT_EQ(DecimalToInt(digits.c_str()), static_cast<std::int32_t>(expected));
}

TEST(Magnitude, SmallestValueHasNoPositiveTwin)
{
    EXPECT_EQ(Magnitude(-42), 42u);
    EXPECT_EQ(Magnitude(42), 42u);
    EXPECT_EQ(Magnitude(0), 0u);
    EXPECT_EQ(Magnitude(INT32_MIN), 2147483648u);
}

}  // namespace
