// Court case numbers on any typed text, held against a reference written
// out plainly: the check digits as 98 less the rest of the number with 00
// in their place (Resolucao CNJ 65/2008), computed on 64 bits,
// and the courts of each segment as a list.
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_documents.h"

namespace {

// NNNNNNN AAAA J TR OOOO, 18 digits, fit in 64 bits.
std::string CheckDigits(const std::string& n)
{
    const std::uint64_t rest = std::stoull(n.substr(0, 7) + n.substr(9)) % 97u;
    const std::uint64_t dd = 98u - rest * 100u % 97u;
    return std::string(1, static_cast<char>('0' + dd / 10)) + static_cast<char>('0' + dd % 10);
}

bool CourtExists(int j, int tr)
{
    switch (j) {
        case 1:
        case 2:
        case 3:
            return tr == 0;
        case 4:
            return (tr >= 1 && tr <= 6) || tr == 90;
        case 5:
            return tr == 0 || (tr >= 1 && tr <= 24) || tr == 90;
        case 6:
            return tr >= 0 && tr <= 27;
        case 7:
            return tr >= 0 && tr <= 12;
        case 8:
            return tr >= 1 && tr <= 27;
        case 9:
            return tr == 13 || tr == 21 || tr == 26;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const bool makeValid = data.ConsumeBool();
    std::string typed = fuzz::TypedText(data, "0123456789.- ", 120, 32);
    std::string digits = fuzz::DigitsOf(typed);
    if (makeValid && digits.size() >= 14 && digits.size() <= 20) {
        const std::string full = std::string(20 - digits.size(), '0') + digits;
        const std::string fixed = full.substr(0, 7) + CheckDigits(full) + full.substr(9);
        typed = fuzz::WithDigits(typed, fixed.substr(20 - digits.size()));
    }

    const std::string context = fuzz::Show(typed);
    digits = fuzz::DigitsOf(typed);
    bool valid = typed.size() <= fuzz::kTypedLimit && digits.size() >= 14 && digits.size() <= 20;
    const std::string full = valid ? std::string(20 - digits.size(), '0') + digits : "";
    valid = valid && CheckDigits(full) == full.substr(7, 2) &&
            CourtExists(full[13] - '0', std::stoi(full.substr(14, 2)));
    FUZZ_CHECK(IsValidCourtCase(typed.c_str()) == (valid ? 1 : 0), "IsValidCourtCase " + context);
    const std::string normalised = FUZZ_WRITTEN(
        BILMEX_COURT_CASE_SIZE, [&](char* b) { return NormaliseCourtCase(typed.c_str(), b); });
    const std::string shown = FUZZ_WRITTEN(
        BILMEX_COURT_CASE_SIZE, [&](char* b) { return FormatCourtCase(typed.c_str(), b); });
    const std::string mask = valid ? full.substr(0, 7) + "-" + full.substr(7, 2) + "." +
                                         full.substr(9, 4) + "." + full.substr(13, 1) + "." +
                                         full.substr(14, 2) + "." + full.substr(16)
                                   : "";
    FUZZ_CHECK(normalised == (valid ? full : ""), "NormaliseCourtCase " + context);
    FUZZ_CHECK(shown == mask, "FormatCourtCase " + context + " gave " + fuzz::Show(shown));
    return 0;
}
