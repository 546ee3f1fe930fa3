// Amounts of money in Portuguese words: reais and centavos, groups of three
// digits from the trillions down, without accents.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/bilmex.h"
#include "common/detail/standard.h"

namespace {

using bilmex::detail::DecimalToInt;

// The work text: the amount with two decimals right-aligned in 18 columns,
// so that six groups of three characters line up; the point at index 15 is
// read as a blank.
constexpr std::size_t kWorkWidth = 18;
constexpr std::size_t kPointIndex = 15;
constexpr std::size_t kGroups = 6;
constexpr std::size_t kReaisGroup = 4;
// The longest result is 232 characters; the callers' buffers hold 233.
constexpr std::size_t kWordsTextSize = 233;

// Every word below is written followed by one blank.
constexpr std::array<std::string_view, 10> kHundreds = {
    "",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
    "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};
constexpr std::string_view kHundred = "Cem";
constexpr std::array<std::string_view, 10> kTeens = {
    "Dez",    "Onze",      "Doze",      "Treze",   "Quatorze",
    "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
constexpr std::array<std::string_view, 10> kTens = {"",         "",          "Vinte",    "Trinta",
                                                    "Quarenta", "Cinquenta", "Sessenta", "Setenta",
                                                    "Oitenta",  "Noventa"};
constexpr std::array<std::string_view, 10> kUnits = {"",      "Um",   "Dois", "Tres", "Quatro",
                                                     "Cinco", "Seis", "Sete", "Oito", "Nove"};
constexpr std::string_view kConnector = "e ";

// The words after each group, for a group value of 1 and for other values;
// each carries its own trailing blank, except the cents, which come last.
struct GroupWords {
    std::string_view one;
    std::string_view other;
};
constexpr std::array<GroupWords, kGroups> kGroupWords = {{
    {"Trilhao ", "Trilhoes "},
    {"Bilhao ", "Bilhoes "},
    {"Milhao ", "Milhoes "},
    {"Mil ", "Mil "},
    {"", ""},
    {"Centavo", "Centavos"},
}};
constexpr std::string_view kReal = "Real ";
constexpr std::string_view kReais = "Reais ";

// A bounded text under construction; nothing past its room is ever written.
class WordsText {
  public:
    void Append(std::string_view words)
    {
        const std::size_t n = std::min(words.size(), room_.size() - 1 - size_);
        std::memcpy(room_.data() + size_, words.data(), n);
        size_ += n;
    }
    void AppendWord(std::string_view word)
    {
        Append(word);
        Append(" ");
    }
    void ToUpper()
    {
        for (std::size_t i = 0; i < size_; ++i)
            if (room_[i] >= 'a' && room_[i] <= 'z')
                room_[i] = static_cast<char>(room_[i] - 'a' + 'A');
    }
    char* CopyTo(char* text) const
    {
        std::memcpy(text, room_.data(), size_);
        text[size_] = '\0';
        return text;
    }

  private:
    std::array<char, kWordsTextSize> room_{};
    std::size_t size_ = 0;
};

// Writes one group of three characters: hundreds, tens or a teen, units,
// with "e " between the parts, and then the group word. Returns the group's
// value.
std::int32_t WriteGroup(std::string_view digits, const GroupWords& groupWords, WordsText& out)
{
    const std::int32_t v = DecimalToInt(digits);
    const std::int32_t t = DecimalToInt(digits.substr(1));
    const std::int32_t u = DecimalToInt(digits.substr(2));
    bool hundreds = false, tens = false, units = false;
    if (v >= 100) {
        out.AppendWord(v == 100 ? kHundred : kHundreds[static_cast<std::size_t>(v / 100)]);
        hundreds = true;
    }
    if (t >= 10) {
        if (hundreds) out.Append(kConnector);
        if (t < 20) {
            out.AppendWord(kTeens[static_cast<std::size_t>(t - 10)]);
            units = true;  // a teen already says the units
        } else {
            out.AppendWord(kTens[static_cast<std::size_t>(t / 10)]);
        }
        tens = true;
    }
    if (u > 0 && !units) {
        if (hundreds || tens) out.Append(kConnector);
        out.AppendWord(kUnits[static_cast<std::size_t>(u)]);
        units = true;
    }
    if (hundreds || tens || units) out.Append(v == 1 ? groupWords.one : groupWords.other);
    return v;
}

// The amount with two decimals in 18 columns, or false when it does not fit:
// from 10^15 up the groups would no longer line up.
bool WriteWorkText(double magnitude, std::array<char, kWorkWidth>& work)
{
    char fixed[kWorkWidth];
    const auto result =
        std::to_chars(fixed, fixed + kWorkWidth, magnitude, std::chars_format::fixed, 2);
    if (result.ec != std::errc()) return false;
    const auto length = static_cast<std::size_t>(result.ptr - fixed);
    work.fill(' ');
    std::memcpy(work.data() + kWorkWidth - length, fixed, length);
    work[kPointIndex] = ' ';
    return true;
}

}  // namespace

extern "C" char* AmountToWords(double amount, char* text, int32_t upper)
{
    text[0] = '\0';
    std::array<char, kWorkWidth> work;
    // Amounts that are not finite or reach 10^15 reais have no words here:
    // the result is the empty text, as for an amount of 0.
    if (!std::isfinite(amount) || !WriteWorkText(std::fabs(amount), work)) return text;

    WordsText words;
    bool thousandsOrMore = false;
    for (std::size_t g = 0; g < kGroups; ++g) {
        const std::string_view digits(work.data() + 3 * g, 3);
        const std::int32_t v = WriteGroup(digits, kGroupWords[g], words);
        if (g < kReaisGroup && v != 0) thousandsOrMore = true;
        if (g == kReaisGroup) {
            // The currency word follows the whole reais as written, so that
            // 1.999 reads "Dois Reais" and 0.999 "Um Real".
            if (thousandsOrMore || v >= 2)
                words.Append(kReais);
            else if (v == 1)
                words.Append(kReal);
        }
    }
    if (upper != 0) words.ToUpper();
    return TrimRight(words.CopyTo(text));
}
