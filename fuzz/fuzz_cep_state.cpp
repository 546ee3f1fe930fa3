// The state of a CEP on any typed text, held against the Correios' ranges
// written out as whole eight-digit numbers.
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_documents.h"

namespace {

struct Range {
    long low;
    long high;
    const char* state;
};

// The Correios' "Faixas de CEP" of each state, as they stand since 2008.
const Range kRanges[] = {
    {1000000, 19999999, "SP"},  {20000000, 28999999, "RJ"}, {29000000, 29999999, "ES"},
    {30000000, 39999999, "MG"}, {40000000, 48999999, "BA"}, {49000000, 49999999, "SE"},
    {50000000, 56999999, "PE"}, {57000000, 57999999, "AL"}, {58000000, 58999999, "PB"},
    {59000000, 59999999, "RN"}, {60000000, 63999999, "CE"}, {64000000, 64999999, "PI"},
    {65000000, 65999999, "MA"}, {66000000, 68899999, "PA"}, {68900000, 68999999, "AP"},
    {69000000, 69299999, "AM"}, {69300000, 69399999, "RR"}, {69400000, 69899999, "AM"},
    {69900000, 69999999, "AC"}, {70000000, 72799999, "DF"}, {72800000, 72999999, "GO"},
    {73000000, 73699999, "DF"}, {73700000, 76799999, "GO"}, {76800000, 76999999, "RO"},
    {77000000, 77999999, "TO"}, {78000000, 78899999, "MT"}, {79000000, 79999999, "MS"},
    {80000000, 87999999, "PR"}, {88000000, 89999999, "SC"}, {90000000, 99999999, "RS"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string typed = fuzz::TypedText(data, "0123456789-. ", 120, 12);
    const std::string digits = fuzz::DigitsOf(typed);
    std::string want;
    if (typed.size() <= fuzz::kTypedLimit && digits.size() == 8) {
        const long cep = std::stol(digits);
        for (const Range& r : kRanges)
            if (cep >= r.low && cep <= r.high) want = r.state;
    }
    const std::string state = FUZZ_WRITTEN(3, [&](char* b) { return CepState(typed.c_str(), b); });
    FUZZ_CHECK(state == want, "CepState " + fuzz::Show(typed) + " gave " + fuzz::Show(state));
    return 0;
}
