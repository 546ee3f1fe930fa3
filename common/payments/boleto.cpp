// Boleto barcodes and digitable lines: the bank collection layout (boleto
// bancário, Carta-Circular BCB 2.926/2000 and FEBRABAN's collection layout)
// and the collection-by-agreement layout (arrecadação, FEBRABAN's "Layout
// Padrão de Arrecadação/Recebimento com Utilização do Código de Barras").
#include <array>
#include <cstring>

#include "common/calendar/detail/civil_days.h"
#include "common/detail/standard.h"
#include "common/documents/detail/digit_words.h"
#include "common/payments/detail/payments.h"

namespace bilmex::detail {

// ---- Check digits -----------------------------------------------------------

namespace {

// The sums are taken over digits 0 to 9 only, so they are small and never
// negative.
constexpr int DigitValue(char c)
{
    return c - '0';
}

// The weight of the digit `place` places left of the rightmost (place 0).
// Modulo 10: 2, 1, 2, ...; modulo 11: 2 to 9, again and again.
constexpr int Modulo10Weight(std::size_t place)
{
    return place % 2 == 0 ? 2 : 1;
}

constexpr int Modulo11Weight(std::size_t place)
{
    return 2 + static_cast<int>(place % 8);
}

// A digit's share of a modulo-10 sum: the figures of its product added.
// Weights are 1 or 2, or 0 for a place a sum leaves out, so a product has
// at most two figures and counts 9 less when it has two (2 x 7 = 14 counts
// 1 + 4).
constexpr int Modulo10Term(int digit, int weight)
{
    const int product = digit * weight;
    return product > 9 ? product - 9 : product;
}

constexpr unsigned Remainder(int sum, unsigned modulus)
{
    return static_cast<unsigned>(sum) % modulus;
}

// The digit is 10 less the sum's remainder, and 0 for 10.
constexpr int Modulo10DigitOf(int sum)
{
    const unsigned remainder = Remainder(sum, 10);
    return remainder == 0 ? 0 : static_cast<int>(10 - remainder);
}

// 11 less the remainder, and 1 for the results 10 and 11 (the remainder
// 10 gives 1 by itself).
constexpr int BankGeneralDigitOf(int sum)
{
    const unsigned remainder = Remainder(sum, 11);
    return remainder < 2 ? 1 : static_cast<int>(11 - remainder);
}

// 0 for the remainders 0 and 1, else 11 less the remainder.
constexpr int CollectionModulo11DigitOf(int sum)
{
    const unsigned remainder = Remainder(sum, 11);
    return remainder < 2 ? 0 : static_cast<int>(11 - remainder);
}

int Modulo10Sum(std::string_view digits)
{
    int sum = 0;
    for (std::size_t place = 0; place < digits.size(); ++place)
        sum += Modulo10Term(DigitValue(digits[digits.size() - 1 - place]), Modulo10Weight(place));
    return sum;
}

int Modulo11Sum(std::string_view digits)
{
    int sum = 0;
    for (std::size_t place = 0; place < digits.size(); ++place)
        sum += DigitValue(digits[digits.size() - 1 - place]) * Modulo11Weight(place);
    return sum;
}

}  // namespace

int Modulo10Digit(std::string_view digits)
{
    return Modulo10DigitOf(Modulo10Sum(digits));
}

int Modulo11Remainder(std::string_view digits)
{
    return static_cast<int>(Remainder(Modulo11Sum(digits), 11));
}

int BankGeneralDigit(std::string_view digits)
{
    return BankGeneralDigitOf(Modulo11Sum(digits));
}

int CollectionModulo11Digit(std::string_view digits)
{
    return CollectionModulo11DigitOf(Modulo11Sum(digits));
}

// ---- The due-date factor ------------------------------------------------------

namespace {

// The factor counts days from 7 October 1997 (Carta-Circular BCB
// 2.926/2000): 1000 on 3 July 2000, 9999 on 21 February 2025. From
// 22 February 2025 it starts again at 1000, and so every 9000 days
// (FEBRABAN, with the banks' collection layouts: 1000 again on 22 February
// 2025, 9999 on 13 October 2049).
constexpr DateRec kFactorBase{1997, 7, 10};
constexpr std::int64_t kFactorFirst = 1000;
constexpr std::int64_t kFactorCycle = 9000;

// A factor is read as the date it stands for from 3000 days before today
// to 5500 days after it, the boletos the bank network takes (FEBRABAN,
// Comunicado 082/2012 of CENEGESC).
constexpr std::int64_t kWindowBefore = 3000;
constexpr std::int64_t kWindowAfter = 5500;

// The day number of a real date, in constant expressions.
constexpr std::int64_t CivilDayNumber(DateRec date)
{
    return FirstDayOfYear(date.year) + DayOfYear(date.year, date.month, date.day);
}

constexpr std::int64_t kBaseDay = CivilDayNumber(kFactorBase);
// Past 2099 the library's calendar, a leap year every fourth year, parts
// from the civil one.
constexpr std::int64_t kFirstDayPastCivil = FirstDayOfYear(kLastCivilYear + 1);

// Today's day number: the civil arithmetic for a day of months 1 to 12,
// which is what the calendar's DayNumber counts for it, and the calendar's
// own reading of any other date (it takes a day 0 for the first and month
// 13 for December).
std::int64_t TodaysDayNumber(DateRec today)
{
    if (today.month >= 1 && today.month <= 12 && today.day >= 1) return CivilDayNumber(today);
    return DayNumber(today.year, DayMonthOf(today));
}

DateRec DateOfDayNumber(std::int64_t n)
{
    const auto dayNumber = static_cast<std::int32_t>(n);
    const std::int32_t year = YearOfDayNumber(dayNumber);
    const MonthDay date = DateOfDay(year, dayNumber - FirstDayOfYear(year));
    return DateRec{year, static_cast<std::int8_t>(date.day), static_cast<std::int8_t>(date.month)};
}

// Inlined where the reading writes its record: returned from a call, the
// reading's small fields are put together through memory, and read back
// wider than they were written, which stalls.
[[gnu::always_inline]] inline DueDateReading DueDateOf(std::int32_t factor, DateRec today)
{
    // The branches are marked by how a boleto of today goes, a date in the
    // window: the compiler otherwise takes that way for a rare one, and
    // shortens its code with slow divisions.
    DueDateReading reading;
    if (factor == 0) [[unlikely]]
        return reading;
    reading.due = BILMEX_DUE_OUTSIDE_WINDOW;
    const bool inCalendar = today.year >= kFirstCivilYear && today.year <= kLastCivilYear;
    if (factor < 0 || factor > 9999 || !inCalendar) [[unlikely]]
        return reading;
    const std::int64_t now = TodaysDayNumber(today);
    const std::int64_t first = now - kWindowBefore - kBaseDay;
    const std::int64_t last = now + kWindowAfter - kBaseDay;
    // The days since the base that a factor can stand for: the factor
    // itself, and for 1000 and above the same plus whole cycles.
    std::int64_t days = factor;
    if (factor >= kFactorFirst && days < first) [[likely]]
        days += (first - days + kFactorCycle - 1) / kFactorCycle * kFactorCycle;
    if (days < first || days > last) [[unlikely]]
        return reading;
    if (kBaseDay + days >= kFirstDayPastCivil) [[unlikely]]
        return reading;
    reading.due = BILMEX_DUE_DATE;
    reading.date = DateOfDayNumber(kBaseDay + days);
    return reading;
}

}  // namespace

DueDateReading ReadDueFactor(std::int32_t factor, DateRec today)
{
    return DueDateOf(factor, today);
}

namespace {

// ---- Weights over the places of a form -----------------------------------------

// Every sum of a layout runs over digits at fixed places, so its weights
// are laid out once, at compile time, one for each place (0 for a place the
// sum leaves out).
template <std::size_t N>
using Weights = std::array<std::uint8_t, N>;

// The weights of N places from the right by `weight`; the place `skipped`
// is left out and does not count toward the others' places.
template <std::size_t N>
constexpr Weights<N> WeightsFromTheRight(int (*weight)(std::size_t), std::size_t skipped = N)
{
    Weights<N> weights{};
    std::size_t place = 0;
    for (std::size_t i = N; i-- != 0;)
        if (i != skipped) weights[i] = static_cast<std::uint8_t>(weight(place++));
    return weights;
}

char DigitChar(int digit)
{
    return static_cast<char>('0' + digit);
}

// ---- Typed text ----------------------------------------------------------------

// The characters a typed line may hold between its digits.
constexpr bool IsLineSeparator(char c)
{
    return IsTypedBlank(c) | (c == '.') | (c == '-');
}

// What each byte is to a typed line: a digit, a separator between digits,
// or neither.
enum LineByte : std::uint8_t { kSeparator = 0, kDigit = 1, kRefused = 2 };

constexpr std::array<std::uint8_t, 256> LineBytes()
{
    std::array<std::uint8_t, 256> bytes{};
    for (unsigned code = 0; code != bytes.size(); ++code) {
        const auto c = static_cast<char>(code);
        bytes[code] = IsDigit(c) ? kDigit : IsLineSeparator(c) ? kSeparator : kRefused;
    }
    return bytes;
}
constexpr auto kLineBytes = LineBytes();

// The digits of a typed text of at most BILMEX_BOLETO_TEXT_LIMIT
// characters, and whether it holds nothing else but separators.
struct LineDigits {
    std::array<char, BILMEX_BOLETO_TEXT_LIMIT> digits;
    std::size_t count = 0;
    bool clean = false;
};

// Eight characters at a time. A word of digits alone, as most of a line
// is, is stored as it stands; from any other, each byte that is not a digit
// is judged and taken out. Elsewhere, and on a processor of the other byte
// order, one character at a time: each is stored, and the place moves on
// only after a digit. The count and the kinds seen are kept apart from the
// stored characters, which may alias anything.
LineDigits DigitsOfLine(std::string_view typed)
{
    LineDigits found;
    char* const digits = found.digits.data();
    std::size_t count = 0;
    unsigned kinds = 0;
    const auto kindOf = [](char c) { return kLineBytes[static_cast<unsigned char>(c)]; };
    const auto take = [&](char c) {
        const unsigned kind = kindOf(c);
        digits[count] = c;
        count += kind & kDigit;
        kinds |= kind;
    };
    std::size_t i = 0;
    if constexpr (kWordsInTextOrder) {
        for (; i + 8 <= typed.size(); i += 8) {
            std::uint64_t word = WordAt(typed.data() + i);
            const std::uint64_t tests = DigitTests(word);
            const std::size_t kept =
                tests == 0 ? 8 : TakeOut(word, NonzeroBytes(tests), [&](std::size_t at) {
                    kinds |= kindOf(typed[i + at]);
                });
            std::memcpy(digits + count, &word, sizeof word);
            count += kept;
        }
    }
    for (; i < typed.size(); ++i) take(typed[i]);
    found.count = count;
    found.clean = (kinds & kRefused) == 0;
    return found;
}

// ---- Forms and their places ------------------------------------------------------

// A boleto has two forms, its barcode and its line, and each layout says
// where every digit of the one stands in the other. The reading takes the
// digits of the form typed, the source, and from them computes every check
// digit and writes every text, by tables made at compile time from the
// layout's rows: no other form is assembled on the way.

// Where each character of a text comes from: a place of the source's
// digits, the check digit k that the reading computes (kComputed + k), or
// the text's grouping (kGrouping).
constexpr std::uint8_t kComputed = 0x80;
constexpr std::uint8_t kGrouping = 0xFF;

template <std::size_t N>
using Places = std::array<std::uint8_t, N>;

// Writes a layout's row, piece by piece.
template <std::size_t N>
struct PlacesWriter {
    Places<N> places{};
    std::size_t next = 0;

    constexpr PlacesWriter& Digits(std::size_t from, std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k)
            places[next++] = static_cast<std::uint8_t>(from + k);
        return *this;
    }
    constexpr PlacesWriter& Computed(std::size_t check)
    {
        places[next++] = static_cast<std::uint8_t>(kComputed + check);
        return *this;
    }
};

template <std::size_t N>
constexpr Places<N> SamePlaces()
{
    return PlacesWriter<N>{}.Digits(0, N).places;
}

// The form the places are of, from the form they make: for each place of
// the first, where it stands in the second.
template <std::size_t M, std::size_t N>
constexpr Places<M> Inverse(const Places<N>& places)
{
    Places<M> inverse{};
    for (std::size_t i = 0; i < N; ++i)
        if (places[i] < kComputed) inverse[places[i]] = static_cast<std::uint8_t>(i);
    return inverse;
}

// A grouping of the line: each 'd' of the mask takes the next of the
// line's places, every other character is the mask's own.
template <std::size_t S, std::size_t N>
constexpr Places<S> Grouped(std::string_view mask, const Places<N>& line)
{
    Places<S> places{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < S; ++i) places[i] = mask[i] == 'd' ? line[next++] : kGrouping;
    return places;
}

// ---- Texts written from the source ---------------------------------------------

// A run of digits copied as one: `size` digits of the source from `from`
// to the text's `to`.
struct Run {
    std::uint8_t to, from, size;
};

// A computed check digit written into a text.
struct Placed {
    std::uint8_t to, check;
};

// How a text is written from the source: its grouping (the characters
// between its digits; empty for a text of digits), then its runs of the
// source's digits, then the computed check digits. Room for the longest
// text, the bank line's grouping from a barcode.
struct TextLayout {
    std::string_view grouping;
    std::size_t size = 0;
    std::array<Run, 16> runs{};
    std::size_t runCount = 0;
    std::array<Placed, 4> computed{};
    std::size_t computedCount = 0;
};

template <std::size_t N>
constexpr TextLayout LayoutOf(const Places<N>& places, std::string_view grouping = {})
{
    TextLayout text;
    text.grouping = grouping;
    text.size = N;
    for (std::size_t i = 0; i < N; ++i) {
        const std::uint8_t from = places[i];
        if (from == kGrouping) continue;
        if (from >= kComputed) {
            text.computed[text.computedCount++] = {static_cast<std::uint8_t>(i),
                                                   static_cast<std::uint8_t>(from - kComputed)};
            continue;
        }
        Run* last = text.runCount == 0 ? nullptr : &text.runs[text.runCount - 1];
        if (last != nullptr && last->to + last->size == i && last->from + last->size == from) {
            ++last->size;
        } else {
            text.runs[text.runCount++] = {static_cast<std::uint8_t>(i), from, 1};
        }
    }
    return text;
}

// Writes a text and zeros after it to the end of its field. The layout is
// a constant where this is used, so the loops unroll into moves of the
// runs' sizes.
template <std::size_t Size>
[[gnu::always_inline]] inline void WriteText(const TextLayout& text, const char* source,
                                             const char* computed, char (&out)[Size])
{
    if (!text.grouping.empty()) std::memcpy(out, text.grouping.data(), text.grouping.size());
    std::memset(out + text.size, 0, Size - text.size);
#pragma GCC unroll 16
    for (std::size_t i = 0; i < text.runCount; ++i) {
        const Run& run = text.runs[i];
        std::memcpy(out + run.to, source + run.from, run.size);
    }
#pragma GCC unroll 4
    for (std::size_t i = 0; i < text.computedCount; ++i)
        out[text.computed[i].to] = computed[text.computed[i].check];
}

// ---- Check digits over the source -------------------------------------------------

enum class Rule { kModulo10, kBankModulo11, kCollectionModulo11 };

// A check digit: its rule and its weights over the places of the source,
// and the span of places that weigh anything.
template <std::size_t N>
struct Check {
    Rule rule;
    Weights<N> weights;
    std::size_t first = 0, end = 0;
};

template <std::size_t N>
constexpr Check<N> CheckOf(Rule rule, const Weights<N>& weights)
{
    Check<N> check{rule, weights};
    check.first = N;
    for (std::size_t i = 0; i < N; ++i) {
        if (weights[i] == 0) continue;
        if (check.first == N) check.first = i;
        check.end = i + 1;
    }
    return check;
}

// The check's sum over its span. The check is a constant where it is
// used, so the compiler knows the span and each weight.
template <std::size_t N>
[[gnu::always_inline]] inline int SumOf(const Check<N>& check, const char* source)
{
    int sum = 0;
    for (std::size_t i = check.first; i < check.end; ++i) {
        const int digit = DigitValue(source[i]);
        sum += check.rule == Rule::kModulo10 ? Modulo10Term(digit, check.weights[i])
                                             : digit * check.weights[i];
    }
    return sum;
}

template <std::size_t N>
[[gnu::always_inline]] inline char CheckDigitOf(const Check<N>& check, const char* source)
{
    const int sum = SumOf(check, source);
    switch (check.rule) {
        case Rule::kModulo10:
            return DigitChar(Modulo10DigitOf(sum));
        case Rule::kBankModulo11:
            return DigitChar(BankGeneralDigitOf(sum));
        case Rule::kCollectionModulo11:
            return DigitChar(CollectionModulo11DigitOf(sum));
    }
    return '\0';
}

constexpr int (*WeightOf(Rule rule))(std::size_t)
{
    return rule == Rule::kModulo10 ? Modulo10Weight : Modulo11Weight;
}

// The weights of the line's block k: the rule's weights from the right over
// the digits between the check digit before it (or the line's start) and
// its own.
template <std::size_t N>
constexpr Weights<N> BlockWeights(const Places<N>& line, std::size_t block, Rule rule)
{
    std::size_t first = 0, end = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (line[i] < kComputed) continue;
        if (line[i] == kComputed + block) {
            end = i;
            break;
        }
        first = i + 1;
    }
    Weights<N> weights{};
    for (std::size_t place = 0; place < end - first; ++place)
        weights[end - 1 - place] = static_cast<std::uint8_t>(WeightOf(rule)(place));
    return weights;
}

// Weights over the places of the other form: each place takes the weight
// of the place it stands at in `places`, or none where it stands nowhere.
template <std::size_t M, std::size_t N>
constexpr Weights<M> CarriedWeights(const Weights<N>& weights, const Places<M>& places)
{
    Weights<M> carried{};
    for (std::size_t i = 0; i < M; ++i)
        if (places[i] < kComputed) carried[i] = weights[places[i]];
    return carried;
}

// ---- The record -------------------------------------------------------------------

// The record is written field by field (see ClearText), each text filled
// with zeros past its end. A record of the status and kind, with no
// boleto's fields yet: its numbers are zero and its texts are left for the
// caller to write.
BoletoInfo Record(std::int32_t status, std::int32_t kind)
{
    BoletoInfo info;
    info.status = status;
    info.kind = kind;
    info.bank = 0;
    info.currency = 0;
    info.segment = 0;
    info.valueId = 0;
    info.hasAmount = 0;
    info.amountCents = 0;
    info.factor = 0;
    info.due = BILMEX_DUE_NONE;
    info.dueDate = DateRec{};
    return info;
}

BoletoInfo Refused(std::int32_t status, std::int32_t kind)
{
    BoletoInfo info = Record(status, kind);
    ClearText(info.barcode);
    ClearText(info.line);
    ClearText(info.shown);
    return info;
}

// ---- How each form is read ---------------------------------------------------------

// A check digit the source must hold at `place`, with the status its
// failure is named by.
template <std::size_t N>
struct Judged {
    Check<N> check;
    std::uint8_t place;
    std::int32_t status;
};

// How a boleto is read from one of its forms (N digits): the checks the
// source must pass, in the order they are named; the check digits it lacks,
// which the other form holds; where each digit of the barcode stands in it;
// and how each text is written.
template <std::size_t N>
struct Form {
    std::array<Judged<N>, 5> judged{};
    std::size_t judgedCount = 0;
    std::array<Check<N>, 4> computed{};
    std::size_t computedCount = 0;
    Places<kBarcodeDigits> barcode{};
    TextLayout barcodeText, lineText, shownText;
};

// Where the line holds its check digit k.
template <std::size_t N>
constexpr std::uint8_t CheckPlace(const Places<N>& line, std::size_t k)
{
    for (std::size_t i = 0; i < N; ++i)
        if (line[i] == kComputed + k) return static_cast<std::uint8_t>(i);
    return 0;
}

// Every place of the barcode stands once in the line, and the line's other
// places are its blocks' check digits, in order.
template <std::size_t N>
constexpr bool CoversTheBarcode(const Places<N>& line, std::size_t blocks)
{
    std::array<int, kBarcodeDigits> taken{};
    std::size_t computed = 0;
    for (const std::uint8_t place : line) {
        if (place >= kComputed) {
            if (place != kComputed + computed++) return false;
        } else if (place >= kBarcodeDigits || taken[place]++ != 0) {
            return false;
        }
    }
    for (const int n : taken)
        if (n != 1) return false;
    return computed == blocks;
}

// A layout as rows: its line as places of the barcode, the rule of its
// blocks' check digits, its general check digit over the barcode and its
// place there, and the grouping the line is shown in.
template <std::size_t N, std::size_t Shown>
struct Layout {
    Places<N> line;
    std::size_t blocks;
    Rule blockRule;
    Check<kBarcodeDigits> general;
    std::size_t generalPlace;
    std::string_view grouping;
};

// From the barcode: the general check digit is judged; the blocks' digits
// are computed for the line.
template <std::size_t N, std::size_t Shown>
constexpr Form<kBarcodeDigits> FromBarcode(const Layout<N, Shown>& layout)
{
    const Places<kBarcodeDigits> barcodeInLine = Inverse<kBarcodeDigits>(layout.line);
    Form<kBarcodeDigits> form;
    form.judged[form.judgedCount++] = {layout.general,
                                       static_cast<std::uint8_t>(layout.generalPlace),
                                       BILMEX_BOLETO_GENERAL_CHECK};
    for (std::size_t k = 0; k < layout.blocks; ++k)
        form.computed[form.computedCount++] =
            CheckOf(layout.blockRule,
                    CarriedWeights(BlockWeights(layout.line, k, layout.blockRule), barcodeInLine));
    form.barcode = SamePlaces<kBarcodeDigits>();
    form.barcodeText = LayoutOf(SamePlaces<kBarcodeDigits>());
    form.lineText = LayoutOf(layout.line);
    form.shownText = LayoutOf(Grouped<Shown>(layout.grouping, layout.line), layout.grouping);
    return form;
}

// From the line: each block's check digit is judged, then the general one;
// every digit is there.
template <std::size_t N, std::size_t Shown>
constexpr Form<N> FromLine(const Layout<N, Shown>& layout)
{
    const Places<kBarcodeDigits> barcodeInLine = Inverse<kBarcodeDigits>(layout.line);
    Form<N> form;
    for (std::size_t k = 0; k < layout.blocks; ++k)
        form.judged[form.judgedCount++] = {
            CheckOf(layout.blockRule, BlockWeights(layout.line, k, layout.blockRule)),
            CheckPlace(layout.line, k), BILMEX_BOLETO_BLOCK1_CHECK - static_cast<std::int32_t>(k)};
    form.judged[form.judgedCount++] = {
        CheckOf(layout.general.rule, CarriedWeights(layout.general.weights, layout.line)),
        barcodeInLine[layout.generalPlace], BILMEX_BOLETO_GENERAL_CHECK};
    form.barcode = barcodeInLine;
    form.barcodeText = LayoutOf(barcodeInLine);
    form.lineText = LayoutOf(SamePlaces<N>());
    form.shownText = LayoutOf(Grouped<Shown>(layout.grouping, SamePlaces<N>()), layout.grouping);
    return form;
}

// ---- Reading a form ---------------------------------------------------------------

// The status of the first check the source fails.
template <std::size_t N>
[[gnu::always_inline]] inline std::int32_t Judge(const Form<N>& form, const char* source)
{
#pragma GCC unroll 5
    for (std::size_t i = 0; i < form.judgedCount; ++i) {
        const Judged<N>& judged = form.judged[i];
        if (source[judged.place] != CheckDigitOf(judged.check, source)) return judged.status;
    }
    return BILMEX_BOLETO_VALID;
}

// The digit at a place of the barcode, and the number in `Size` of them.
template <std::size_t N>
[[gnu::always_inline]] inline char BarcodeDigit(const Form<N>& form, const char* source,
                                                std::size_t place)
{
    return source[form.barcode[place]];
}

template <std::size_t Size, std::size_t N>
[[gnu::always_inline]] inline std::int64_t BarcodeValue(const Form<N>& form, const char* source,
                                                        std::size_t at)
{
    std::int64_t value = 0;
    for (std::size_t i = at; i < at + Size; ++i)
        value = value * 10 + DigitValue(BarcodeDigit(form, source, i));
    return value;
}

template <std::size_t N>
[[gnu::always_inline]] inline void WriteTexts(const Form<N>& form, const char* source,
                                              BoletoInfo& info)
{
    std::array<char, 4> computed{};
#pragma GCC unroll 4
    for (std::size_t i = 0; i < form.computedCount; ++i)
        computed[i] = CheckDigitOf(form.computed[i], source);
    WriteText(form.barcodeText, source, computed.data(), info.barcode);
    WriteText(form.lineText, source, computed.data(), info.line);
    WriteText(form.shownText, source, computed.data(), info.shown);
}

// ---- Bank collection ----------------------------------------------------------

// The barcode: bank (3), currency (1), general check digit (1), due-date
// factor (4), amount in cents (10), free field (25).
constexpr std::size_t kBankCode = 0, kBankCodeSize = 3;
constexpr std::size_t kBankCurrency = 3;
constexpr std::size_t kBankGeneral = 4;
constexpr std::size_t kBankFactor = 5, kBankFactorSize = 4;
constexpr std::size_t kBankAmount = 9, kBankAmountSize = 10;
constexpr char kReal = '9';

constexpr std::string_view kBankShown = "ddddd.ddddd ddddd.dddddd ddddd.dddddd d dddddddddddddd";

constexpr Layout<kBankLineDigits, kBankShown.size()> kBank{
    // The line: block 1 holds bank and currency and the free field's first
    // 5 digits, blocks 2 and 3 the free field's next 10 each, and each
    // block is closed by its modulo-10 check digit; then the general check
    // digit, the factor and the amount as they stand.
    PlacesWriter<kBankLineDigits>{}
        .Digits(0, 4)
        .Digits(19, 5)
        .Computed(0)
        .Digits(24, 10)
        .Computed(1)
        .Digits(34, 10)
        .Computed(2)
        .Digits(kBankGeneral, 1)
        .Digits(kBankFactor, kBankFactorSize + kBankAmountSize)
        .places,
    3,
    Rule::kModulo10,
    // The general check digit: modulo 11 over the barcode's 43 other digits.
    CheckOf(Rule::kBankModulo11, WeightsFromTheRight<kBarcodeDigits>(Modulo11Weight, kBankGeneral)),
    kBankGeneral,
    kBankShown,
};
static_assert(CoversTheBarcode(kBank.line, kBank.blocks));

constexpr auto kBankFromBarcode = FromBarcode(kBank);
constexpr auto kBankFromLine = FromLine(kBank);

template <const auto& form>
BoletoInfo ReadBank(const char* source, DateRec today)
{
    // The due date is the longest chain of steps, each waiting on the one
    // before; it is begun first so that the checks and the texts are done
    // meanwhile, and dropped if they refuse the boleto.
    const auto factor =
        static_cast<std::int32_t>(BarcodeValue<kBankFactorSize>(form, source, kBankFactor));
    const DueDateReading due = DueDateOf(factor, today);
    std::int32_t status = Judge(form, source);
    if (status == BILMEX_BOLETO_VALID && BarcodeDigit(form, source, kBankCurrency) != kReal)
        status = BILMEX_BOLETO_CURRENCY;
    if (status != BILMEX_BOLETO_VALID) return Refused(status, BILMEX_BOLETO_BANK);
    BoletoInfo info = Record(BILMEX_BOLETO_VALID, BILMEX_BOLETO_BANK);
    info.bank = static_cast<std::int32_t>(BarcodeValue<kBankCodeSize>(form, source, kBankCode));
    info.currency = DigitValue(BarcodeDigit(form, source, kBankCurrency));
    info.hasAmount = 1;
    info.amountCents = BarcodeValue<kBankAmountSize>(form, source, kBankAmount);
    info.factor = factor;
    info.due = due.due;
    info.dueDate = due.date;
    WriteTexts(form, source, info);
    return info;
}

// ---- Collection by agreement ------------------------------------------------

// The barcode: product "8" (1), segment (1), value identifier (1), general
// check digit (1), value (11), company and free field (29).
constexpr char kCollectionProduct = '8';
constexpr std::size_t kCollectionSegment = 1;
constexpr std::size_t kCollectionValueId = 2;
constexpr std::size_t kCollectionGeneral = 3;
constexpr std::size_t kCollectionValue = 4, kCollectionValueSize = 11;

constexpr std::string_view kCollectionShown =
    "ddddddddddd-d ddddddddddd-d ddddddddddd-d ddddddddddd-d";

// The line is the barcode's four blocks of 11, each closed by its check
// digit; value identifiers 6 and 7 check every digit by modulo 10, 8 and 9
// by modulo 11.
constexpr Places<kCollectionLineDigits> kCollectionLine = PlacesWriter<kCollectionLineDigits>{}
                                                              .Digits(0, 11)
                                                              .Computed(0)
                                                              .Digits(11, 11)
                                                              .Computed(1)
                                                              .Digits(22, 11)
                                                              .Computed(2)
                                                              .Digits(33, 11)
                                                              .Computed(3)
                                                              .places;
static_assert(CoversTheBarcode(kCollectionLine, 4));

constexpr Layout<kCollectionLineDigits, kCollectionShown.size()> CollectionLayout(Rule rule)
{
    return {kCollectionLine,
            4,
            rule,
            CheckOf(rule, WeightsFromTheRight<kBarcodeDigits>(WeightOf(rule), kCollectionGeneral)),
            kCollectionGeneral,
            kCollectionShown};
}

constexpr auto kCollection10FromBarcode = FromBarcode(CollectionLayout(Rule::kModulo10));
constexpr auto kCollection11FromBarcode = FromBarcode(CollectionLayout(Rule::kCollectionModulo11));
constexpr auto kCollection10FromLine = FromLine(CollectionLayout(Rule::kModulo10));
constexpr auto kCollection11FromLine = FromLine(CollectionLayout(Rule::kCollectionModulo11));

bool IsValueId(char c)
{
    return c >= '6' && c <= '9';
}

template <const auto& form>
BoletoInfo ReadCollectionForm(const char* source)
{
    const std::int32_t status = Judge(form, source);
    if (status != BILMEX_BOLETO_VALID) return Refused(status, BILMEX_BOLETO_COLLECTION);
    const char valueId = BarcodeDigit(form, source, kCollectionValueId);
    BoletoInfo info = Record(BILMEX_BOLETO_VALID, BILMEX_BOLETO_COLLECTION);
    info.segment = DigitValue(BarcodeDigit(form, source, kCollectionSegment));
    info.valueId = DigitValue(valueId);
    // 6 and 8: the value is the amount in cents of real; 7 and 9: a
    // reference quantity.
    info.hasAmount = valueId == '6' || valueId == '8' ? 1 : 0;
    if (info.hasAmount)
        info.amountCents = BarcodeValue<kCollectionValueSize>(form, source, kCollectionValue);
    WriteTexts(form, source, info);
    return info;
}

// The value identifier chooses the modulus; it stands at the same place in
// both forms.
template <const auto& byModulo10, const auto& byModulo11>
BoletoInfo ReadCollection(const char* source)
{
    const char valueId = source[kCollectionValueId];
    if (!IsValueId(valueId)) return Refused(BILMEX_BOLETO_VALUE_ID, BILMEX_BOLETO_COLLECTION);
    if (valueId <= '7') return ReadCollectionForm<byModulo10>(source);
    return ReadCollectionForm<byModulo11>(source);
}

// A barcode of either layout: a collection barcode begins with its product 8.
BoletoInfo ReadBarcode(const char* digits, DateRec today)
{
    if (digits[0] != kCollectionProduct) return ReadBank<kBankFromBarcode>(digits, today);
    return ReadCollection<kCollection10FromBarcode, kCollection11FromBarcode>(digits);
}

BoletoInfo ReadBankLine(const char* digits, DateRec today)
{
    return ReadBank<kBankFromLine>(digits, today);
}

BoletoInfo ReadCollectionLine(const char* digits)
{
    if (digits[0] != kCollectionProduct) return Refused(BILMEX_BOLETO_NOT_A_LINE, 0);
    return ReadCollection<kCollection10FromLine, kCollection11FromLine>(digits);
}

}  // namespace

// ---- Reading ------------------------------------------------------------------

BoletoInfo ReadBoletoText(std::string_view typed, DateRec today)
{
    if (typed.size() > BILMEX_BOLETO_TEXT_LIMIT) return Refused(BILMEX_BOLETO_NOT_A_LINE, 0);
    const LineDigits found = DigitsOfLine(typed);
    if (!found.clean) return Refused(BILMEX_BOLETO_NOT_A_LINE, 0);
    // A text of digits alone is read where it is.
    const char* digits = found.count == typed.size() ? typed.data() : found.digits.data();
    switch (found.count) {
        case kBarcodeDigits:
            return ReadBarcode(digits, today);
        case kBankLineDigits:
            return ReadBankLine(digits, today);
        case kCollectionLineDigits:
            return ReadCollectionLine(digits);
        default:
            return Refused(BILMEX_BOLETO_NOT_A_LINE, 0);
    }
}

BoletoEdit EditBoletoField(std::string_view typed, DateRec today, bool clearIfInvalid)
{
    BoletoEdit edit{ReadBoletoText(typed, today), std::nullopt};
    if (edit.info.status == BILMEX_BOLETO_VALID) {
        edit.write.emplace(edit.info.shown);
    } else if (clearIfInvalid) {
        edit.write.emplace();
    }
    return edit;
}

}  // namespace bilmex::detail

extern "C" int32_t ReadBoleto(const char* typed, DateRec today, BoletoInfo* info)
{
    using namespace bilmex::detail;
    // One character past the limit is enough to refuse a longer text.
    const std::size_t length = BoundedLength(typed, BILMEX_BOLETO_TEXT_LIMIT + 1);
    *info = ReadBoletoText(std::string_view(typed, length), today);
    return info->status;
}
