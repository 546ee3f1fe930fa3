// AmountToWords on any 64-bit pattern (NaN and infinities included) into a
// buffer of exactly 233 characters. For amounts below 10^15 the words are
// read back into reais and centavos and must give the amount to the cent,
// with the currency word that agrees with them, the same for the negated amount, and in
// capitals the same words.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string ShowDouble(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

// What a word means: a number to add, or a group to close.
struct Word {
    enum Kind { kNumber, kGroup, kCurrency, kCents, kConnector } kind;
    std::uint64_t value;
    bool singular;
};

const std::map<std::string, Word>& Vocabulary()
{
    static const std::map<std::string, Word> words = [] {
        std::map<std::string, Word> w;
        const char* const units[] = {"um",   "dois", "tres", "quatro", "cinco",
                                     "seis", "sete", "oito", "nove"};
        const char* const teens[] = {"dez",    "onze",      "doze",      "treze",   "quatorze",
                                     "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
        const char* const tens[] = {"vinte",    "trinta",  "quarenta", "cinquenta",
                                    "sessenta", "setenta", "oitenta",  "noventa"};
        const char* const hundreds[] = {"cento",        "duzentos",   "trezentos",
                                        "quatrocentos", "quinhentos", "seiscentos",
                                        "setecentos",   "oitocentos", "novecentos"};
        for (std::uint64_t i = 0; i < 9; ++i) w[units[i]] = {Word::kNumber, i + 1, false};
        for (std::uint64_t i = 0; i < 10; ++i) w[teens[i]] = {Word::kNumber, i + 10, false};
        for (std::uint64_t i = 0; i < 8; ++i) w[tens[i]] = {Word::kNumber, (i + 2) * 10, false};
        for (std::uint64_t i = 0; i < 9; ++i)
            w[hundreds[i]] = {Word::kNumber, (i + 1) * 100, false};
        w["cem"] = {Word::kNumber, 100, false};
        w["e"] = {Word::kConnector, 0, false};
        w["trilhao"] = {Word::kGroup, 1000000000000u, true};
        w["trilhoes"] = {Word::kGroup, 1000000000000u, false};
        w["bilhao"] = {Word::kGroup, 1000000000u, true};
        w["bilhoes"] = {Word::kGroup, 1000000000u, false};
        w["milhao"] = {Word::kGroup, 1000000u, true};
        w["milhoes"] = {Word::kGroup, 1000000u, false};
        w["mil"] = {Word::kGroup, 1000u, false};
        w["real"] = {Word::kCurrency, 0, true};
        w["reais"] = {Word::kCurrency, 0, false};
        w["centavo"] = {Word::kCents, 0, true};
        w["centavos"] = {Word::kCents, 0, false};
        return w;
    }();
    return words;
}

struct ReadBack {
    std::uint64_t cents = 0;
    std::string currency;  // "", "real" or "reais"
};

ReadBack ReadWords(std::string_view text, const std::string& context)
{
    ReadBack r;
    std::uint64_t reais = 0, group = 0, centavos = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string token(text.substr(at, end - at));
        for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto found = Vocabulary().find(token);
        FUZZ_CHECK(found != Vocabulary().end(), context + ": unknown word " + fuzz::Show(token));
        const Word& word = found->second;
        switch (word.kind) {
            case Word::kNumber:
                group += word.value;
                break;
            case Word::kConnector:
                break;
            case Word::kGroup:
                if (word.value != 1000)
                    FUZZ_CHECK(word.singular == (group == 1), context + ": number of " + token);
                reais += group * word.value;
                group = 0;
                break;
            case Word::kCurrency:
                FUZZ_CHECK(r.currency.empty(), context + ": two currency words");
                r.currency = token;
                reais += group;
                group = 0;
                break;
            case Word::kCents:
                FUZZ_CHECK(word.singular == (group == 1), context + ": number of " + token);
                FUZZ_CHECK(end == text.size(), context + ": words after the cents");
                centavos = group;
                group = 0;
                break;
        }
        at = end + 1;
    }
    // Below one real no currency word closes the reais group.
    reais += group;
    r.cents = reais * 100 + centavos;
    return r;
}

std::string Words(double amount, int upper)
{
    fuzz::Buffer buffer(233);
    FUZZ_CHECK(AmountToWords(amount, buffer.data(), upper) == buffer.data(), "returns its buffer");
    const std::string_view text = FUZZ_TEXT(buffer);
    for (char c : text)
        FUZZ_CHECK(c == ' ' || std::isalpha(static_cast<unsigned char>(c)),
                   "AmountToWords " + ShowDouble(amount) + " wrote " + fuzz::Show(text));
    return std::string(text);
}

void CheckAmount(double amount)
{
    const std::string lower = Words(amount, 0);
    const std::string upper = Words(amount, 1);
    const double magnitude = std::fabs(amount);
    char fixed[512];
    std::snprintf(fixed, sizeof fixed, "%.2f", magnitude);
    // Outside the 15 integer digits the text is the implementation's choice;
    // it must only fit and be made of letters and blanks.
    if (!std::isfinite(amount) || std::strlen(fixed) > 18) return;

    const std::string context =
        "AmountToWords " + ShowDouble(amount) + " gave " + fuzz::Show(lower);
    FUZZ_CHECK(lower.find("  ") == std::string::npos && (lower.empty() || lower.back() != ' ') &&
                   (lower.empty() || lower.front() != ' '),
               context + ": blanks");
    std::string capitals = lower;
    for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    FUZZ_CHECK(upper == capitals, context + ": in capitals " + fuzz::Show(upper));
    FUZZ_CHECK(Words(-amount, 0) == lower, context + ": the sign changed the words");

    const ReadBack back = ReadWords(lower, context);
    std::string digits(fixed);
    digits.erase(digits.find('.'), 1);
    const std::uint64_t wantCents = std::strtoull(digits.c_str(), nullptr, 10);
    FUZZ_CHECK(back.cents == wantCents, context + ": reads back as " + std::to_string(back.cents) +
                                            " cents, want " + std::to_string(wantCents));
    // The currency word agrees with the whole reais as written, after the
    // rounding to cents (1.999 is "Dois Reais", not "Dois Real").
    const std::uint64_t reais = wantCents / 100;
    const char* currency = reais == 0 ? "" : reais == 1 ? "real" : "reais";
    FUZZ_CHECK(back.currency == currency, context + ": currency word");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    double amount;
    if (data.ConsumeBool()) {
        const auto bits = data.ConsumeIntegral<std::uint64_t>();
        std::memcpy(&amount, &bits, sizeof amount);
    } else {
        amount = static_cast<double>(data.ConsumeIntegralInRange<std::int64_t>(-99999999999999999,
                                                                               99999999999999999)) /
                 100.0;
    }
    CheckAmount(amount);
    return 0;
}
