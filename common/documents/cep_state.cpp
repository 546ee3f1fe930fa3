// The state of a postal code (CEP), by the ranges the Correios give each
// state.
#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

struct CepRange {
    int low;   // the first five digits, from
    int high;  // to, both included
    std::string_view state;
};

// Correios, "Faixas de CEP" of each state, as they stand since 2008, when
// Rondonia's range became 76800 to 76999 and Goias' ended at 76799 (78900 to
// 78999 belongs to no state since). 00000 to 00999 is no CEP.
constexpr CepRange kCepRanges[] = {
    {1000, 19999, "SP"},  {20000, 28999, "RJ"}, {29000, 29999, "ES"}, {30000, 39999, "MG"},
    {40000, 48999, "BA"}, {49000, 49999, "SE"}, {50000, 56999, "PE"}, {57000, 57999, "AL"},
    {58000, 58999, "PB"}, {59000, 59999, "RN"}, {60000, 63999, "CE"}, {64000, 64999, "PI"},
    {65000, 65999, "MA"}, {66000, 68899, "PA"}, {68900, 68999, "AP"}, {69000, 69299, "AM"},
    {69300, 69399, "RR"}, {69400, 69899, "AM"}, {69900, 69999, "AC"}, {70000, 72799, "DF"},
    {72800, 72999, "GO"}, {73000, 73699, "DF"}, {73700, 76799, "GO"}, {76800, 76999, "RO"},
    {77000, 77999, "TO"}, {78000, 78899, "MT"}, {79000, 79999, "MS"}, {80000, 87999, "PR"},
    {88000, 89999, "SC"}, {90000, 99999, "RS"},
};

}  // namespace

std::string_view StateOfCepDigits(std::string_view digits)
{
    if (digits.size() != 8) return {};
    int prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return {};
        if (i < 5) prefix = prefix * 10 + (digits[i] - '0');
    }
    for (const CepRange& range : kCepRanges)
        if (prefix >= range.low && prefix <= range.high) return range.state;
    return {};
}

std::string_view StateOfCep(std::string_view typed)
{
    const std::optional<BoundedText<8>> digits = DigitsWithin<8>(typed);
    return digits ? StateOfCepDigits(digits->view()) : std::string_view();
}

}  // namespace bilmex::detail

extern "C" char* CepState(const char* typed, char* buffer)
{
    using namespace bilmex::detail;
    if (buffer == nullptr) return buffer;
    const std::optional<std::string_view> text = TypedText(typed);
    return WriteOut(text ? StateOfCep(*text) : std::string_view(), buffer);
}
