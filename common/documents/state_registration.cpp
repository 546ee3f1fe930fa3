// The state registration (inscricao estadual) of the 27 units of the
// federation: each state's layouts as rows of data, and one routine that
// checks a number against them.
//
// Source of every row: the state's own rule as SINTEGRA publishes it in
// "Conferencia de Inscricoes Estaduais" (www.sintegra.gov.br/insc_est.html,
// one "roteiro de critica" per state), which is what each state's revenue
// office gives out. Where a state changed its numbers, the earlier layout
// has a row of its own, since records still carry such numbers.
#include <array>
#include <initializer_list>
#include <span>

#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

constexpr std::size_t kMostDigits = 14;

// How a check digit follows from the weighted sum S and its rest r.
enum class DigitRule : std::uint8_t {
    kElevenLessRest,         // 11 - r, and 0 when r is 0 or 1: the CPF's rule
    kElevenLessRestLessTen,  // 11 - r, less 10 when above 9: r = 0 gives 1, r = 1 gives 0
    kElevenLessRestOneKept,  // 11 - r, with r = 0 giving 0 and r = 1 giving 1
    kElevenLessSmallSum,     // 11 - S when S < 11 (none when above 9), else kElevenLessRest
    kTenLessRest,            // modulus 10: 10 - r, and 0 when r is 0
    kRestLastFigure,         // r = S mod 11 itself, 10 giving its last figure 0
    kRestOfNine,             // r = S mod 9 itself
};

// One check digit: where it stands, the weight of each digit by its place
// (0 leaves a digit out, the check digit's own place among them), a number
// added to the sum, and whether each product counts by the sum of its
// figures (14 counting 1 + 4).
struct CheckDigit {
    std::uint8_t position = 0;
    std::array<std::uint8_t, kMostDigits> weights{};
    DigitRule rule = DigitRule::kElevenLessRest;
    std::uint8_t addend = 0;
    bool figures = false;

    constexpr CheckDigit Plus(std::uint8_t n) const
    {
        CheckDigit check = *this;
        check.addend = n;
        return check;
    }
    constexpr CheckDigit SummingFigures() const
    {
        CheckDigit check = *this;
        check.figures = true;
        return check;
    }
};

constexpr CheckDigit Check(std::uint8_t position, std::initializer_list<std::uint8_t> weights,
                           DigitRule rule)
{
    CheckDigit check;
    check.position = position;
    std::size_t i = 0;
    for (const std::uint8_t w : weights) check.weights[i++] = w;
    check.rule = rule;
    return check;
}

// The digits from first on, count of them read as one number, lie in one of
// the ranges.
struct DigitRange {
    std::uint32_t low;
    std::uint32_t high;
};
struct Condition {
    std::uint8_t first = 0;
    std::uint8_t count = 0;
    std::array<DigitRange, 4> ranges{};
    std::uint8_t rangeCount = 0;
};

constexpr Condition Digits(std::uint8_t first, std::uint8_t count,
                           std::initializer_list<DigitRange> ranges)
{
    Condition condition;
    condition.first = first;
    condition.count = count;
    for (const DigitRange range : ranges) condition.ranges[condition.rangeCount++] = range;
    return condition;
}

// The first two digits are the given ones.
constexpr Condition Prefix(std::uint32_t twoDigits)
{
    return Digits(0, 2, {{twoDigits, twoDigits}});
}

// One layout of a state's numbers: its length in digits, the conditions on
// its digits, its check digits and its usual mask ('d' for each digit).
struct Layout {
    std::string_view state;
    std::uint8_t length = 0;
    std::string_view mask;
    std::array<Condition, 2> conditions{};
    std::uint8_t conditionCount = 0;
    std::array<CheckDigit, 2> checks{};
    std::uint8_t checkCount = 0;
    bool rural = false;         // a "P" before the digits
    std::uint8_t shortest = 0;  // fewer digits, down to this many, read with zeros before them

    constexpr Layout RuralProducer() const
    {
        Layout layout = *this;
        layout.rural = true;
        return layout;
    }
    constexpr Layout ShortestRead(std::uint8_t digits) const
    {
        Layout layout = *this;
        layout.shortest = digits;
        return layout;
    }
};

constexpr Layout Row(std::string_view state, std::uint8_t length, std::string_view mask,
                     std::initializer_list<Condition> conditions,
                     std::initializer_list<CheckDigit> checks)
{
    Layout layout;
    layout.state = state;
    layout.length = length;
    layout.mask = mask;
    for (const Condition& c : conditions) layout.conditions[layout.conditionCount++] = c;
    for (const CheckDigit& c : checks) layout.checks[layout.checkCount++] = c;
    layout.shortest = length;
    return layout;
}

using enum DigitRule;

// Weights 9 down to 2 on the first eight digits, the ninth the check digit:
// the rule most states share.
constexpr CheckDigit kNinthByNineToTwo = Check(8, {9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest);

// Acre and the Distrito Federal share their two check digits.
constexpr CheckDigit kTwelfthOfThirteen =
    Check(11, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest);
constexpr CheckDigit kThirteenthOfThirteen =
    Check(12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest);

// Bahia: the second check digit comes first, and the first one's sum takes
// it in; the modulus (10 or 11) follows from one digit of the number.
constexpr Condition kBahiaModTen8 = Digits(0, 1, {{0, 5}, {8, 8}});
constexpr Condition kBahiaModEleven8 = Digits(0, 1, {{6, 7}, {9, 9}});
constexpr Condition kBahiaModTen9 = Digits(1, 1, {{0, 5}, {8, 8}});
constexpr Condition kBahiaModEleven9 = Digits(1, 1, {{6, 7}, {9, 9}});
constexpr std::initializer_list<std::uint8_t> kBahiaSecond8 = {7, 6, 5, 4, 3, 2};
constexpr std::initializer_list<std::uint8_t> kBahiaFirst8 = {8, 7, 6, 5, 4, 3, 0, 2};
constexpr std::initializer_list<std::uint8_t> kBahiaSecond9 = {8, 7, 6, 5, 4, 3, 2};
constexpr std::initializer_list<std::uint8_t> kBahiaFirst9 = {9, 8, 7, 6, 5, 4, 3, 0, 2};

// Sao Paulo's check digits: the rest of the sum itself, its last figure.
constexpr CheckDigit kSaoPauloFirst = Check(8, {1, 3, 4, 5, 6, 7, 8, 10}, kRestLastFigure);

// Pernambuco's and Rondonia's single check digit: 11 - r, less 10 above 9.
constexpr std::initializer_list<std::uint8_t> kThirteenWeights = {6, 5, 4, 3, 2, 9, 8,
                                                                  7, 6, 5, 4, 3, 2};

// Every state, in order of its code; a state with several layouts has a row
// for each. Each row names the state's rule it holds.
constexpr Layout kLayouts[] = {
    // AC: 13 digits beginning 01, two check digits.
    Row("AC", 13, "dd.ddd.ddd/ddd-dd", {Prefix(1)}, {kTwelfthOfThirteen, kThirteenthOfThirteen}),
    // AL: 9 digits beginning 24, then the kind of company (0 normal, 3 rural
    // producer, 5 substitute, 7 itinerant micro company, 8 micro company).
    Row("AL", 9, "ddddddddd", {Prefix(24), Digits(2, 1, {{0, 0}, {3, 3}, {5, 5}, {7, 8}})},
        {kNinthByNineToTwo}),
    // AP: 9 digits beginning 03; a number added to the sum, and the digit of
    // a rest of 0, by the range of the first eight digits.
    Row("AP", 9, "ddddddddd", {Digits(0, 8, {{3000001, 3017000}})}, {kNinthByNineToTwo.Plus(5)}),
    Row("AP", 9, "ddddddddd", {Digits(0, 8, {{3017001, 3019022}})},
        {Check(8, {9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRestLessTen).Plus(9)}),
    Row("AP", 9, "ddddddddd", {Digits(0, 8, {{3019023, 3999999}})}, {kNinthByNineToTwo}),
    // AM: 9 digits; a sum below 11 gives 11 less the sum.
    Row("AM", 9, "dd.ddd.ddd-d", {}, {Check(8, {9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessSmallSum)}),
    // BA: 9 digits (the current numbers) or 8 (the earlier ones); modulus 10
    // when the deciding digit (the second of 9, the first of 8) is 0 to 5
    // or 8, modulus 11 when it is 6, 7 or 9.
    Row("BA", 9, "ddddddd-dd", {kBahiaModTen9},
        {Check(8, kBahiaSecond9, kTenLessRest), Check(7, kBahiaFirst9, kTenLessRest)}),
    Row("BA", 9, "ddddddd-dd", {kBahiaModEleven9},
        {Check(8, kBahiaSecond9, kElevenLessRest), Check(7, kBahiaFirst9, kElevenLessRest)}),
    Row("BA", 8, "dddddd-dd", {kBahiaModTen8},
        {Check(7, kBahiaSecond8, kTenLessRest), Check(6, kBahiaFirst8, kTenLessRest)}),
    Row("BA", 8, "dddddd-dd", {kBahiaModEleven8},
        {Check(7, kBahiaSecond8, kElevenLessRest), Check(6, kBahiaFirst8, kElevenLessRest)}),
    // CE: 9 digits.
    Row("CE", 9, "dddddddd-d", {}, {kNinthByNineToTwo}),
    // DF: 13 digits beginning 07, two check digits as in Acre.
    Row("DF", 13, "dd.ddd.ddd/ddd-dd", {Prefix(7)}, {kTwelfthOfThirteen, kThirteenthOfThirteen}),
    // ES: 9 digits.
    Row("ES", 9, "ddd.ddd.dd-d", {}, {kNinthByNineToTwo}),
    // GO: 9 digits beginning 10, 11 or 20 to 29 (the rule SINTEGRA now
    // gives), or 15 (SEFAZ-GO's earlier roteiro). Under the earlier rule a
    // rest of 1 gave 1 for the numbers 10103105 to 10119997, and 11094402
    // takes either 0 or 1; those numbers keep their digit.
    Row("GO", 9, "dd.ddd.ddd-d",
        {Digits(0, 8,
                {{10000000, 10103104},
                 {10119998, 11999999},
                 {15000000, 15999999},
                 {20000000, 29999999}})},
        {kNinthByNineToTwo}),
    Row("GO", 9, "dd.ddd.ddd-d", {Digits(0, 8, {{10103105, 10119997}, {11094402, 11094402}})},
        {Check(8, {9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRestOneKept)}),
    // MA: 9 digits beginning 12.
    Row("MA", 9, "dd.ddd.ddd-d", {Prefix(12)}, {kNinthByNineToTwo}),
    // MT: 11 digits; numbers written with fewer read with zeros before them.
    Row("MT", 11, "dddddddddd-d", {}, {Check(10, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest)})
        .ShortestRead(9),
    // MS: 9 digits beginning 28.
    Row("MS", 9, "dd.ddd.ddd-d", {Prefix(28)}, {kNinthByNineToTwo}),
    // MG: 13 digits (city, number, order of the establishment, two check
    // digits). The first: a 0 put after the city's three digits, weights 1
    // and 2 in turn, the figures of the products summed, the next multiple of
    // ten less the sum; as weights on the number's own digits, 1, 2, 1, 1, 2...
    Row("MG", 13, "ddd.ddd.ddd/dddd", {},
        {Check(11, {1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2}, kTenLessRest).SummingFigures(),
         Check(12, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest)}),
    // PA: 9 digits beginning 15, or 75 for the numbers SEFA-PA gives out
    // since 7 October 2024, when those beginning 15 ran out.
    Row("PA", 9, "dd-dddddd-d", {Digits(0, 2, {{15, 15}, {75, 75}})}, {kNinthByNineToTwo}),
    // PB: 9 digits.
    Row("PB", 9, "dddddddd-d", {}, {kNinthByNineToTwo}),
    // PR: 10 digits, two check digits.
    Row("PR", 10, "ddd.ddddd-dd", {},
        {Check(8, {3, 2, 7, 6, 5, 4, 3, 2}, kElevenLessRest),
         Check(9, {4, 3, 2, 7, 6, 5, 4, 3, 2}, kElevenLessRest)}),
    // PE: 9 digits of the eFisco register with two check digits; the
    // earlier CACEPE numbers have 14 digits and one.
    Row("PE", 9, "ddddddd-dd", {},
        {Check(7, {8, 7, 6, 5, 4, 3, 2}, kElevenLessRest),
         Check(8, {9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest)}),
    Row("PE", 14, "dd.d.ddd.ddddddd-d", {},
        {Check(13, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRestLessTen)}),
    // PI: 9 digits.
    Row("PI", 9, "dddddddd-d", {}, {kNinthByNineToTwo}),
    // RJ: 8 digits.
    Row("RJ", 8, "dd.ddd.dd-d", {}, {Check(7, {2, 7, 6, 5, 4, 3, 2}, kElevenLessRest)}),
    // RN: 9 or 10 digits beginning 20.
    Row("RN", 9, "dd.ddd.ddd-d", {Prefix(20)}, {kNinthByNineToTwo}),
    Row("RN", 10, "dd.d.ddd.ddd-d", {Prefix(20)},
        {Check(9, {10, 9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest)}),
    // RS: 10 digits, the first three the city's.
    Row("RS", 10, "ddd/ddddddd", {}, {Check(9, {2, 9, 8, 7, 6, 5, 4, 3, 2}, kElevenLessRest)}),
    // RO: 14 digits since August 2000; the earlier 9 (three of the city,
    // which the check leaves out).
    Row("RO", 14, "ddddddddddddd-d", {}, {Check(13, kThirteenWeights, kElevenLessRestLessTen)}),
    Row("RO", 9, "ddd.ddddd-d", {}, {Check(8, {0, 0, 0, 6, 5, 4, 3, 2}, kElevenLessRestLessTen)}),
    // RR: 9 digits beginning 24; weights 1 to 8, modulus 9.
    Row("RR", 9, "dddddddd-d", {Prefix(24)}, {Check(8, {1, 2, 3, 4, 5, 6, 7, 8}, kRestOfNine)}),
    // SC: 9 digits.
    Row("SC", 9, "ddd.ddd.ddd", {}, {kNinthByNineToTwo}),
    // SP: 12 digits for industry and trade, the check digits 9th and 12th;
    // a rural producer's "P" and 12 digits, the check digit the 9th of them.
    Row("SP", 12, "ddd.ddd.ddd.ddd", {},
        {kSaoPauloFirst, Check(11, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}, kRestLastFigure)}),
    Row("SP", 12, "P-dddddddd.d/ddd", {}, {kSaoPauloFirst}).RuralProducer(),
    // SE: 9 digits.
    Row("SE", 9, "dddddddd-d", {}, {kNinthByNineToTwo}),
    // TO: 9 digits; the earlier 11 carry the kind of company third and
    // fourth (01, 02, 03 or 99), which the check leaves out.
    Row("TO", 9, "dd.ddd.ddd-d", {}, {kNinthByNineToTwo}),
    Row("TO", 11, "dd.dd.dddddd-d", {Digits(2, 2, {{1, 3}, {99, 99}})},
        {Check(10, {9, 8, 0, 0, 7, 6, 5, 4, 3, 2}, kElevenLessRest)}),
};

// The digit the rule gives for the sum, or -1 when it gives none.
constexpr int DigitFrom(DigitRule rule, int sum)
{
    switch (rule) {
        case kElevenLessRest:
            return ElevenLessRest(sum);
        case kElevenLessRestLessTen: {
            const int d = 11 - sum % 11;
            return d > 9 ? d - 10 : d;
        }
        case kElevenLessRestOneKept: {
            const int r = sum % 11;
            return r < 2 ? r : 11 - r;
        }
        case kElevenLessSmallSum:
            if (sum < 11) return 11 - sum > 9 ? -1 : 11 - sum;
            return ElevenLessRest(sum);
        case kTenLessRest:
            return (10 - sum % 10) % 10;
        case kRestLastFigure:
            return sum % 11 % 10;
        case kRestOfNine:
            return sum % 9;
    }
    return -1;
}

// The digits of a number, exactly as many as its layout's length.
int DigitAt(std::string_view digits, std::size_t i)
{
    return digits[i] - '0';
}

// A product of up to two figures counts 9 less for each ten in it when its
// figures are summed (14 counts 1 + 4 = 14 - 9). The two sums are apart, so
// that neither loop tests the kind on every digit.
int CheckDigitOf(const CheckDigit& check, std::string_view digits)
{
    unsigned sum = check.addend;
    if (check.figures) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const unsigned product = static_cast<unsigned>(DigitAt(digits, i)) * check.weights[i];
            sum += product - 9u * (product / 10u);
        }
    } else {
        for (std::size_t i = 0; i < digits.size(); ++i)
            sum += static_cast<unsigned>(DigitAt(digits, i)) * check.weights[i];
    }
    return DigitFrom(check.rule, static_cast<int>(sum));
}

bool Holds(const Condition& condition, std::string_view digits)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < condition.count; ++i)
        value = value * 10u + static_cast<std::uint32_t>(DigitAt(digits, condition.first + i));
    for (std::size_t i = 0; i < condition.rangeCount; ++i)
        if (value >= condition.ranges[i].low && value <= condition.ranges[i].high) return true;
    return false;
}

bool Agrees(const Layout& layout, std::string_view digits)
{
    for (std::size_t i = 0; i < layout.conditionCount; ++i)
        if (!Holds(layout.conditions[i], digits)) return false;
    for (std::size_t i = 0; i < layout.checkCount; ++i) {
        const CheckDigit& check = layout.checks[i];
        if (CheckDigitOf(check, digits) != DigitAt(digits, check.position)) return false;
    }
    return true;
}

// The digits with zeros before them up to the layout's length, for the
// layouts that read shorter numbers.
using PaddedDigits = std::array<char, kMostDigits>;
std::string_view ZeroFilled(std::string_view digits, std::size_t length, PaddedDigits& room)
{
    const std::size_t zeros = length - digits.size();
    for (std::size_t i = 0; i < zeros; ++i) room[i] = '0';
    for (std::size_t i = 0; i < digits.size(); ++i) room[zeros + i] = digits[i];
    return {room.data(), length};
}

bool Agrees(const Layout& layout, std::string_view digits, PaddedDigits& room)
{
    if (digits.size() == layout.length) return Agrees(layout, digits);
    if (digits.size() > layout.length || digits.size() < layout.shortest) return false;
    return Agrees(layout, ZeroFilled(digits, layout.length, room));
}

// The rows of each state, found by its code at once: a state's rows stand
// together in the table.
struct StateRows {
    std::size_t first = 0;
    std::size_t count = 0;
};

constexpr int Letter(char c)
{
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

// Every pair of two letters has a place.
constexpr std::size_t kStateKeys = std::size_t{26} * 26;

// 0 to 675 for two letters in either case, else -1.
constexpr int StateKey(std::string_view state)
{
    if (state.size() != 2 || Letter(state[0]) < 0 || Letter(state[1]) < 0) return -1;
    return Letter(state[0]) * 26 + Letter(state[1]);
}

constexpr std::array<StateRows, kStateKeys> IndexStates()
{
    std::array<StateRows, kStateKeys> index{};
    for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
        StateRows& rows = index[static_cast<std::size_t>(StateKey(kLayouts[i].state))];
        if (rows.count == 0) rows.first = i;
        ++rows.count;
    }
    return index;
}
constexpr std::array<StateRows, kStateKeys> kStateRows = IndexStates();

constexpr bool RowsStandTogether()
{
    for (const StateRows& rows : kStateRows)
        for (std::size_t i = rows.first; i < rows.first + rows.count; ++i)
            if (kLayouts[i].state != kLayouts[rows.first].state) return false;
    return true;
}
static_assert(RowsStandTogether(), "a state's rows must stand together in the table");

std::span<const Layout> RowsOf(std::string_view state)
{
    const int key = StateKey(state);
    if (key < 0) return {};
    const StateRows& rows = kStateRows[static_cast<std::size_t>(key)];
    return std::span<const Layout>(kLayouts).subspan(rows.first, rows.count);
}

bool HasRuralProducers(std::span<const Layout> rows)
{
    for (const Layout& layout : rows)
        if (layout.rural) return true;
    return false;
}

// Judged without an early exit, so that the compiler may take many
// characters at a time.
bool AllDigits(std::string_view text)
{
    unsigned char digits = 1;
    for (char c : text) digits &= static_cast<unsigned char>(IsDigit(c));
    return digits != 0;
}

// The first layout of the state, of rural producers or not, that the digits
// fit and agree with.
const Layout* MatchLayout(std::span<const Layout> rows, bool rural, std::string_view digits)
{
    if (!AllDigits(digits)) return nullptr;
    PaddedDigits room;
    for (const Layout& layout : rows)
        if (layout.rural == rural && Agrees(layout, digits, room)) return &layout;
    return nullptr;
}

// The same for a bare number: a rural producer's begins with its "P".
const Layout* MatchLayout(std::span<const Layout> rows, std::string_view bare)
{
    const bool rural = !bare.empty() && bare.front() == 'P';
    return MatchLayout(rows, rural, rural ? bare.substr(1) : bare);
}

constexpr std::string_view kExempt = "ISENTO";

// The exempt word, in any case, among any blanks and punctuation.
bool IsExemptWord(std::string_view typed)
{
    const std::optional<BoundedText<kExempt.size()>> chars =
        LettersAndDigitsWithin<kExempt.size()>(typed);
    return chars && chars->view() == kExempt;
}

// A rural producer's number begins with a P: the first letter or digit.
bool BeginsWithP(std::string_view typed)
{
    for (char c : typed)
        if (const char kept = LetterOrDigit(c)) return kept == 'P';
    return false;
}

// What a typed text holds for the state: a layout and the number's digits
// as typed, or the exempt word (no layout).
struct TypedRegistration {
    const Layout* layout;
    BoundedText<kMostDigits> digits;
};

std::optional<TypedRegistration> FindRegistration(std::string_view state, std::string_view typed,
                                                  Exemption exemption)
{
    const std::span<const Layout> rows = RowsOf(state);
    if (rows.empty()) return std::nullopt;
    if (exemption == Exemption::kAccepted && IsExemptWord(typed))
        return TypedRegistration{nullptr, {}};
    const std::optional<BoundedText<kMostDigits>> digits = DigitsWithin<kMostDigits>(typed);
    if (!digits) return std::nullopt;
    // A rural producer's number where the state has them and a P begins it.
    const bool rural = BeginsWithP(typed) && HasRuralProducers(rows);
    const Layout* layout = MatchLayout(rows, rural, digits->view());
    if (layout == nullptr) return std::nullopt;
    return TypedRegistration{layout, *digits};
}

}  // namespace

bool IsValidStateRegistrationNumber(std::string_view state, std::string_view bare)
{
    return MatchLayout(RowsOf(state), bare) != nullptr;
}

std::optional<Document> ReadStateRegistration(std::string_view state, std::string_view typed,
                                              Exemption exemption)
{
    const std::optional<TypedRegistration> found = FindRegistration(state, typed, exemption);
    if (!found) return std::nullopt;
    if (found->layout == nullptr) return Document{DocumentText(kExempt), DocumentText(kExempt)};
    const Layout& layout = *found->layout;
    PaddedDigits room;
    const std::string_view digits = ZeroFilled(found->digits.view(), layout.length, room);
    DocumentText bare;
    if (layout.rural) bare.Append('P');
    bare.Append(digits);
    return Document{bare, Masked<DocumentText::kCapacity>(digits, layout.mask)};
}

bool IsValidStateRegistrationText(std::string_view state, std::string_view typed,
                                  Exemption exemption)
{
    return FindRegistration(state, typed, exemption).has_value();
}

}  // namespace bilmex::detail

namespace {

using namespace bilmex::detail;

// A reader for one state and exemption.
auto StateReader(const char* state, int32_t exemption)
{
    const std::string_view code = StateCodeOf(state);
    return [code, exemption](std::string_view typed) {
        return ReadStateRegistration(code, typed, ExemptionOf(exemption));
    };
}

}  // namespace

// The check alone, without the mask.
extern "C" int32_t IsValidStateRegistration(const char* state, const char* typed, int32_t exemption)
{
    const std::optional<std::string_view> text = TypedText(typed);
    return text && IsValidStateRegistrationText(StateCodeOf(state), *text, ExemptionOf(exemption))
               ? 1
               : 0;
}

extern "C" char* NormaliseStateRegistration(const char* state, const char* typed, int32_t exemption,
                                            char* buffer)
{
    return WriteTyped(typed, StateReader(state, exemption), Written::kBare, buffer);
}

extern "C" char* FormatStateRegistration(const char* state, const char* typed, int32_t exemption,
                                         char* buffer)
{
    return WriteTyped(typed, StateReader(state, exemption), Written::kShown, buffer);
}
