// Amounts of money in Portuguese words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "common/bilmex.h"

namespace {

constexpr std::size_t kWordsBufferSize = 233;

// AmountToWords into a buffer of exactly the documented size, on the heap
// so that the address sanitizer sees any write past it, pre-filled so that a
// missing terminator shows.
std::string Words(double amount, std::int32_t upper = 0)
{
    auto buffer = std::make_unique<char[]>(kWordsBufferSize);
    std::memset(buffer.get(), '#', kWordsBufferSize);
    EXPECT_EQ(AmountToWords(amount, buffer.get(), upper), buffer.get());
    return buffer.get();
}

TEST(AmountToWords, WritesTheAmountInWords)
{
    const struct {
        double amount;
        std::int32_t upper;
        const char* expected;
    } cases[] = {
        {0.00, 0, ""},
        {0.01, 0, "Um Centavo"},
        {0.50, 0, "Cinquenta Centavos"},
        {1.00, 0, "Um Real"},
        {1.50, 0, "Um Real Cinquenta Centavos"},
        {2.00, 0, "Dois Reais"},
        {21.50, 0, "Vinte e Um Reais Cinquenta Centavos"},
        {21.50, 1, "VINTE E UM REAIS CINQUENTA CENTAVOS"},
        {100.00, 0, "Cem Reais"},
        {101.00, 0, "Cento e Um Reais"},
        {110.00, 0, "Cento e Dez Reais"},
        {115.00, 0, "Cento e Quinze Reais"},
        {1000.00, 0, "Um Mil Reais"},
        {1001.00, 0, "Um Mil Um Reais"},
        {1234.56, 0, "Um Mil Duzentos e Trinta e Quatro Reais Cinquenta e Seis Centavos"},
        {100000.00, 0, "Cem Mil Reais"},
        {1000000.00, 0, "Um Milhao Reais"},
        {2000000.00, 0, "Dois Milhoes Reais"},
        {123456789012.34, 0,
         "Cento e Vinte e Tres Bilhoes Quatrocentos e Cinquenta e Seis Milhoes Setecentos e "
         "Oitenta e Nove Mil Doze Reais Trinta e Quatro Centavos"},
        {-7.25, 0, "Sete Reais Vinte e Cinco Centavos"},
        // Every word of the tables, and the group words.
        {200.11, 0, "Duzentos Reais Onze Centavos"},
        {312.12, 0, "Trezentos e Doze Reais Doze Centavos"},
        {413.14, 0, "Quatrocentos e Treze Reais Quatorze Centavos"},
        {515.16, 0, "Quinhentos e Quinze Reais Dezesseis Centavos"},
        {617.18, 0, "Seiscentos e Dezessete Reais Dezoito Centavos"},
        {719.10, 0, "Setecentos e Dezenove Reais Dez Centavos"},
        {830.40, 0, "Oitocentos e Trinta Reais Quarenta Centavos"},
        {960.70, 0, "Novecentos e Sessenta Reais Setenta Centavos"},
        {80.90, 0, "Oitenta Reais Noventa Centavos"},
        {3.04, 0, "Tres Reais Quatro Centavos"},
        {5.06, 0, "Cinco Reais Seis Centavos"},
        {7.08, 0, "Sete Reais Oito Centavos"},
        {9.99, 0, "Nove Reais Noventa e Nove Centavos"},
        {1999.0, 0, "Um Mil Novecentos e Noventa e Nove Reais"},
        {1000000000.0, 0, "Um Bilhao Reais"},
        {1000000000000.0, 0, "Um Trilhao Reais"},
        {2000000000000.0, 0, "Dois Trilhoes Reais"},
        {1001001001001.01, 0, "Um Trilhao Um Bilhao Um Milhao Um Mil Um Reais Um Centavo"},
        {1000000.01, 0, "Um Milhao Reais Um Centavo"},
        {999999999999999.0, 0,
         "Novecentos e Noventa e Nove Trilhoes Novecentos e Noventa e Nove Bilhoes Novecentos e "
         "Noventa e Nove Milhoes Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove "
         "Reais"},
        {1.15, 1, "UM REAL QUINZE CENTAVOS"},
        {0.125, 0, "Doze Centavos"},  // to the nearest cent, halves to the even one
        {0.004, 0, ""},
        {0.005, 0, "Um Centavo"},  // stored just above the half
        // The currency word follows the reais as rounded to cents.
        {0.999, 0, "Um Real"},
        {1.999, 0, "Dois Reais"},
        {1.994, 0, "Um Real Noventa e Nove Centavos"},
        {-0.0, 0, ""},
        // From 10^15 on, and for amounts that are not numbers, no words.
        {999999999999999.875, 0,
         "Novecentos e Noventa e Nove Trilhoes Novecentos e Noventa e Nove Bilhoes Novecentos e "
         "Noventa e Nove Milhoes Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove "
         "Reais Oitenta e Oito Centavos"},
        {1e15, 0, ""},
        {-1e15, 0, ""},
        {1e300, 0, ""},
        {std::numeric_limits<double>::infinity(), 0, ""},
        {-std::numeric_limits<double>::infinity(), 0, ""},
        {std::numeric_limits<double>::quiet_NaN(), 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << (c.upper ? " in capitals" : ""));
        EXPECT_EQ(c.expected, Words(c.amount, c.upper));
    }
}

// The longest words of every group fit the documented buffer.
TEST(AmountToWords, TheLongestAmountsFitTheBuffer)
{
    std::size_t longest = 0;
    for (const double amount :
         {454454454454454.5, 777777777777777.75, 474474474474474.5, 878878878878878.875}) {
        SCOPED_TRACE(testing::Message() << amount);
        const std::string words = Words(amount, 1);
        EXPECT_LE(words.size(), kWordsBufferSize - 1);
        longest = std::max(longest, words.size());
    }
    EXPECT_GT(longest, std::size_t{200});
    // Every group value from 0 to 999 in every group and in the cents.
    for (int v = 0; v < 1000; ++v) {
        const double amount = v * 1001001001001.0 + (v % 100) / 100.0;
        SCOPED_TRACE(testing::Message() << amount);
        EXPECT_LE(Words(amount).size(), kWordsBufferSize - 1);
    }
}

TEST(AmountToWords, DiscardsThePreviousContents)
{
    char text[kWordsBufferSize];
    std::memset(text, 'x', sizeof text);
    text[sizeof text - 1] = '\0';
    EXPECT_STREQ("", AmountToWords(0, text, 0));
    std::memset(text, 'x', sizeof text);
    EXPECT_STREQ("Dez Reais", AmountToWords(10, text, 0));
}

}  // namespace
