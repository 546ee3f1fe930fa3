// PIS/PASEP/NIT, voter card and driver licence on any typed text, held
// against references written out plainly from each rule; half of the inputs
// get the check digits the reference computes, so valid numbers come often.
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_documents.h"

namespace {

int D(const std::string& n, std::size_t i)
{
    return n[i] - '0';
}

std::string Put(std::string n, std::size_t i, int digit)
{
    n[i] = static_cast<char>('0' + digit);
    return n;
}

// No PIS or CNH is one digit repeated.
std::string NotRepeated(const std::string& n)
{
    return n.find_first_not_of(n[0]) == std::string::npos ? "" : n;
}

// Each gives the number with its check digits recomputed, or the empty text
// when there is no such number (a wrong length, a state out of range, a
// digit the rule cannot give).
std::string Pis(const std::string& n)
{
    if (n.size() != 11) return "";
    const int weights[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += D(n, static_cast<std::size_t>(i)) * weights[i];
    const int d = 11 - sum % 11;
    return NotRepeated(Put(n, 10, d >= 10 ? 0 : d));
}

std::string VoterCard(const std::string& n)
{
    if (n.size() != 12) return "";
    const int state = D(n, 8) * 10 + D(n, 9);
    if (state < 1 || state > 28) return "";
    auto digit = [state](int sum) {
        const int r = sum % 11;
        if (r == 0 && (state == 1 || state == 2)) return 1;
        return r == 10 ? 0 : r;
    };
    int sum = 0;
    for (int i = 0; i < 8; ++i) sum += D(n, static_cast<std::size_t>(i)) * (i + 2);
    const std::string first = Put(n, 10, digit(sum));
    return Put(first, 11, digit(D(first, 8) * 7 + D(first, 9) * 8 + D(first, 10) * 9));
}

std::string Cnh(const std::string& n)
{
    if (n.size() != 11) return "";
    int up = 0, down = 0;
    for (int i = 0; i < 9; ++i) {
        down += D(n, static_cast<std::size_t>(i)) * (9 - i);
        up += D(n, static_cast<std::size_t>(i)) * (i + 1);
    }
    const bool shifted = down % 11 == 10;
    const int first = shifted ? 0 : down % 11;
    int second = up % 11 - (shifted ? 2 : 0);
    if (second < 0) second += 11;
    return NotRepeated(Put(Put(n, 9, first), 10, second == 10 ? 0 : second));
}

std::string Masked(const std::string& n, const std::string& mask)
{
    std::string out;
    std::size_t next = 0;
    for (char m : mask) out += m == 'd' ? n[next++] : m;
    return out;
}

struct Family {
    const char* name;
    std::string (*complete)(const std::string&);
    int32_t (*valid)(const char*);
    char* (*normalise)(const char*, char*);
    char* (*format)(const char*, char*);
    std::size_t size;
    const char* mask;
};

const Family kFamilies[] = {
    {"PIS", Pis, IsValidPis, NormalisePis, FormatPis, BILMEX_PIS_SIZE, "ddd.ddddd.dd-d"},
    {"voter card", VoterCard, IsValidVoterCard, NormaliseVoterCard, FormatVoterCard,
     BILMEX_VOTER_CARD_SIZE, "dddd dddd dddd"},
    {"CNH", Cnh, IsValidCnh, NormaliseCnh, FormatCnh, BILMEX_CNH_SIZE, "ddddddddddd"},
};

const char* const kStates[] = {"SP", "MG", "RJ", "RS", "BA", "PR", "CE", "PE", "SC", "GO",
                               "MA", "PB", "PA", "ES", "PI", "RN", "AL", "MT", "MS", "DF",
                               "SE", "AM", "RO", "AC", "AP", "RR", "TO", "ZZ"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const Family& family = kFamilies[data.ConsumeIntegralInRange<std::size_t>(0, 2)];
    const bool makeValid = data.ConsumeBool();
    std::string typed = fuzz::TypedText(data, "0123456789.-/ ", 120, 30);
    const std::string digits = fuzz::DigitsOf(typed);
    if (makeValid) typed = fuzz::WithDigits(typed, family.complete(digits));

    const std::string context = std::string(family.name) + " " + fuzz::Show(typed);
    const std::string bare = fuzz::DigitsOf(typed);
    const bool valid =
        typed.size() <= fuzz::kTypedLimit && !bare.empty() && family.complete(bare) == bare;
    FUZZ_CHECK(family.valid(typed.c_str()) == (valid ? 1 : 0), "IsValid " + context);
    const std::string normalised =
        FUZZ_WRITTEN(family.size, [&](char* b) { return family.normalise(typed.c_str(), b); });
    const std::string shown =
        FUZZ_WRITTEN(family.size, [&](char* b) { return family.format(typed.c_str(), b); });
    FUZZ_CHECK(normalised == (valid ? bare : ""), "Normalise " + context);
    FUZZ_CHECK(shown == (valid ? Masked(bare, family.mask) : ""), "Format " + context);
    if (family.valid == IsValidVoterCard) {
        const std::string state =
            FUZZ_WRITTEN(3, [&](char* b) { return VoterCardState(typed.c_str(), b); });
        const std::string want = valid ? kStates[(bare[8] - '0') * 10 + (bare[9] - '0') - 1] : "";
        FUZZ_CHECK(state == want, "VoterCardState " + context + " gave " + fuzz::Show(state));
    }
    return 0;
}
