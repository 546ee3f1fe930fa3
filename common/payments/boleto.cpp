// Boleto barcodes and digitable lines: the bank collection layout (boleto
// bancário, Carta-Circular BCB 2.926/2000 and FEBRABAN's collection layout)
// and the collection-by-agreement layout (arrecadação, FEBRABAN's "Layout
// Padrão de Arrecadação/Recebimento com Utilização do Código de Barras").
#include "common/calendar/detail/civil_days.h"
#include "common/detail/standard.h"
#include "common/payments/detail/payments.h"

namespace bilmex::detail {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsTypedBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsTypedBlank(text.back())) text.remove_suffix(1);
    return text;
}

// ---- Check digits -----------------------------------------------------------

namespace {

// The sum of the digits of 2 x d, for d from 0 to 9.
constexpr int kDoubledDigitSum[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

}  // namespace

int Modulo10Digit(std::string_view digits)
{
    int sum = 0;
    bool doubled = true;  // the rightmost digit weighs 2
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int digit = *it - '0';
        sum += doubled ? kDoubledDigitSum[digit] : digit;
        doubled = !doubled;
    }
    return (10 - sum % 10) % 10;
}

int Modulo11Remainder(std::string_view digits)
{
    int sum = 0;
    std::size_t place = 0;  // from the right: weights 2 to 9, again and again
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++place)
        sum += (*it - '0') * static_cast<int>(2 + place % 8);
    return sum % 11;
}

int BankGeneralDigit(std::string_view digits)
{
    const int digit = 11 - Modulo11Remainder(digits);
    return digit == 0 || digit >= 10 ? 1 : digit;
}

int CollectionModulo11Digit(std::string_view digits)
{
    const int r = Modulo11Remainder(digits);
    return r < 2 ? 0 : 11 - r;
}

namespace {

// ---- The layouts, as positions in the 44-digit barcode ----------------------

// Bank collection: bank (3), currency (1), general check digit (1), due-date
// factor (4), amount in cents (10), free field (25).
struct Span {
    std::size_t at, size;
};
constexpr Span kBankCode{0, 3};
constexpr std::size_t kBankCurrency = 3;
constexpr std::size_t kBankGeneral = 4;
constexpr Span kBankFactor{5, 4};
constexpr Span kBankAmount{9, 10};
constexpr char kReal = '9';

// The bank line's three blocks, each closed by its modulo-10 digit, from
// the barcode: bank and currency with the free field's first 5 digits, then
// the free field's next 10, then its last 10. The general check digit, the
// factor and the amount follow them as they stand.
constexpr Span kBankBlocks[3][2] = {{{0, 4}, {19, 5}}, {{24, 10}, {0, 0}}, {{34, 10}, {0, 0}}};

// Collection by agreement: product "8" (1), segment (1), value identifier
// (1), general check digit (1), value (11), company and free field (29). The
// line is the barcode's four blocks of 11, each closed by its check digit.
constexpr char kCollectionProduct = '8';
constexpr std::size_t kCollectionSegment = 1;
constexpr std::size_t kCollectionValueId = 2;
constexpr std::size_t kCollectionGeneral = 3;
constexpr Span kCollectionValue{4, 11};
constexpr std::size_t kCollectionBlock = 11;

constexpr std::string_view kBankShown = "ddddd.ddddd ddddd.dddddd ddddd.dddddd d dddddddddddddd";
constexpr std::string_view kCollectionShown =
    "ddddddddddd-d ddddddddddd-d ddddddddddd-d ddddddddddd-d";
static_assert(kBankShown.size() < BILMEX_BOLETO_SHOWN_SIZE &&
              kCollectionShown.size() < BILMEX_BOLETO_SHOWN_SIZE);

using Digits = BoundedText<kCollectionLineDigits>;
using Barcode = BoundedText<kBarcodeDigits>;

std::string_view Part(std::string_view digits, Span span)
{
    return digits.substr(span.at, span.size);
}

std::int64_t Value(std::string_view digits)
{
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

char DigitChar(int digit)
{
    return static_cast<char>('0' + digit);
}

// The digits of typed text, or nothing when it holds another character or
// more digits than any layout.
std::optional<Digits> DigitsOfLine(std::string_view typed)
{
    if (typed.size() > BILMEX_BOLETO_TEXT_LIMIT) return std::nullopt;
    std::array<char, kCollectionLineDigits> digits;
    std::size_t count = 0;
    for (char c : typed) {
        if (IsDigit(c)) {
            if (count == digits.size()) return std::nullopt;
            digits[count++] = c;
        } else if (!IsTypedBlank(c) && c != '.' && c != '-') {
            return std::nullopt;
        }
    }
    return Digits(std::string_view(digits.data(), count));
}

// The barcode without its general check digit at `general`.
BoundedText<kBarcodeDigits - 1> WithoutDigitAt(std::string_view barcode, std::size_t general)
{
    BoundedText<kBarcodeDigits - 1> rest;
    rest.Append(barcode.substr(0, general));
    rest.Append(barcode.substr(general + 1));
    return rest;
}

// Lays the digits into a mask in which each 'd' takes the next one.
void Mask(std::string_view digits, std::string_view mask, char* out)
{
    std::size_t next = 0;
    for (char m : mask) *out++ = m == 'd' ? digits[next++] : m;
    *out = '\0';
}

void Store(std::string_view digits, char* out)
{
    digits.copy(out, digits.size());
    out[digits.size()] = '\0';
}

BoletoInfo Refused(std::int32_t status, std::int32_t kind)
{
    BoletoInfo info{};
    info.status = status;
    info.kind = kind;
    return info;
}

// ---- Bank collection ----------------------------------------------------------

// Where each digit of the bank line comes from in the barcode, block by
// block as kBankBlocks lays them out, each block followed by its check
// digit (kCheckDigit); then the general check digit, the factor and the
// amount. The same table turns a line back into its barcode.
constexpr std::size_t kCheckDigit = kBarcodeDigits;
constexpr auto kBankLineFrom = [] {
    std::array<std::size_t, kBankLineDigits> from{};
    std::size_t i = 0;
    for (const auto& block : kBankBlocks) {
        for (const Span& span : block)
            for (std::size_t k = 0; k < span.size; ++k) from[i++] = span.at + k;
        from[i++] = kCheckDigit;
    }
    from[i++] = kBankGeneral;
    for (const Span& span : {kBankFactor, kBankAmount})
        for (std::size_t k = 0; k < span.size; ++k) from[i++] = span.at + k;
    return from;
}();

// Where each block of the bank line starts, and how many digits it has
// before its check digit.
constexpr Span kBankLineBlocks[3] = {{0, 9}, {10, 10}, {21, 10}};
static_assert(kBankLineFrom[9] == kCheckDigit && kBankLineFrom[20] == kCheckDigit &&
              kBankLineFrom[31] == kCheckDigit && kBankLineFrom[32] == kBankGeneral);

int BankBlockDigit(std::string_view line, int block)
{
    return Modulo10Digit(Part(line, kBankLineBlocks[block]));
}

std::array<char, kBankLineDigits> BankLineOf(std::string_view barcode)
{
    std::array<char, kBankLineDigits> line;
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = kBankLineFrom[i] == kCheckDigit ? '0' : barcode[kBankLineFrom[i]];
    const std::string_view digits(line.data(), line.size());
    for (int block = 0; block < 3; ++block) {
        const Span span = kBankLineBlocks[block];
        line[span.at + span.size] = DigitChar(BankBlockDigit(digits, block));
    }
    return line;
}

// The barcode of a bank line, or the status of the first block whose check
// digit fails.
std::int32_t BankBarcodeOf(std::string_view line, Barcode& barcode)
{
    for (int block = 0; block < 3; ++block) {
        const Span span = kBankLineBlocks[block];
        if (line[span.at + span.size] != DigitChar(BankBlockDigit(line, block)))
            return BILMEX_BOLETO_BLOCK1_CHECK - block;
    }
    std::array<char, kBarcodeDigits> digits;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (kBankLineFrom[i] != kCheckDigit) digits[kBankLineFrom[i]] = line[i];
    barcode = Barcode(std::string_view(digits.data(), digits.size()));
    return BILMEX_BOLETO_VALID;
}

BoletoInfo ReadBankBarcode(std::string_view barcode, DateRec today)
{
    if (barcode[kBankGeneral] !=
        DigitChar(BankGeneralDigit(WithoutDigitAt(barcode, kBankGeneral).view())))
        return Refused(BILMEX_BOLETO_GENERAL_CHECK, BILMEX_BOLETO_BANK);
    if (barcode[kBankCurrency] != kReal) return Refused(BILMEX_BOLETO_CURRENCY, BILMEX_BOLETO_BANK);
    BoletoInfo info{};
    info.status = BILMEX_BOLETO_VALID;
    info.kind = BILMEX_BOLETO_BANK;
    info.bank = static_cast<std::int32_t>(Value(Part(barcode, kBankCode)));
    info.currency = barcode[kBankCurrency] - '0';
    info.hasAmount = 1;
    info.amountCents = Value(Part(barcode, kBankAmount));
    info.factor = static_cast<std::int32_t>(Value(Part(barcode, kBankFactor)));
    const DueDateReading due = ReadDueFactor(info.factor, today);
    info.due = due.due;
    info.dueDate = due.date;
    const auto line = BankLineOf(barcode);
    const std::string_view digits(line.data(), line.size());
    Store(barcode, info.barcode);
    Store(digits, info.line);
    Mask(digits, kBankShown, info.shown);
    return info;
}

// ---- Collection by agreement ------------------------------------------------

bool IsValueId(char c)
{
    return c >= '6' && c <= '9';
}

// Value identifiers 6 and 7 check by modulo 10, 8 and 9 by modulo 11.
int CollectionDigit(char valueId, std::string_view digits)
{
    return valueId <= '7' ? Modulo10Digit(digits) : CollectionModulo11Digit(digits);
}

// The barcode of a collection line, or the status of the first block whose
// check digit fails.
std::int32_t CollectionBarcodeOf(std::string_view line, Barcode& barcode)
{
    const char valueId = line[kCollectionValueId];
    for (std::size_t block = 0; block < 4; ++block) {
        const std::string_view digits =
            line.substr(block * (kCollectionBlock + 1), kCollectionBlock);
        if (line[block * (kCollectionBlock + 1) + kCollectionBlock] !=
            DigitChar(CollectionDigit(valueId, digits)))
            return BILMEX_BOLETO_BLOCK1_CHECK - static_cast<std::int32_t>(block);
        barcode.Append(digits);
    }
    return BILMEX_BOLETO_VALID;
}

BoletoInfo ReadCollectionBarcode(std::string_view barcode)
{
    const char valueId = barcode[kCollectionValueId];
    const auto rest = WithoutDigitAt(barcode, kCollectionGeneral);
    if (barcode[kCollectionGeneral] != DigitChar(CollectionDigit(valueId, rest.view())))
        return Refused(BILMEX_BOLETO_GENERAL_CHECK, BILMEX_BOLETO_COLLECTION);
    BoletoInfo info{};
    info.status = BILMEX_BOLETO_VALID;
    info.kind = BILMEX_BOLETO_COLLECTION;
    info.segment = barcode[kCollectionSegment] - '0';
    info.valueId = valueId - '0';
    // 6 and 8: the value is the amount in cents of real; 7 and 9: a
    // reference quantity.
    info.hasAmount = valueId == '6' || valueId == '8' ? 1 : 0;
    if (info.hasAmount) info.amountCents = Value(Part(barcode, kCollectionValue));
    BoundedText<kCollectionLineDigits> line;
    for (std::size_t block = 0; block < 4; ++block) {
        const std::string_view digits = barcode.substr(block * kCollectionBlock, kCollectionBlock);
        line.Append(digits);
        line.Append(DigitChar(CollectionDigit(valueId, digits)));
    }
    Store(barcode, info.barcode);
    Store(line.view(), info.line);
    Mask(line.view(), kCollectionShown, info.shown);
    return info;
}

BoletoInfo ReadBarcode(std::string_view barcode, DateRec today)
{
    if (barcode[0] != kCollectionProduct) return ReadBankBarcode(barcode, today);
    if (!IsValueId(barcode[kCollectionValueId]))
        return Refused(BILMEX_BOLETO_VALUE_ID, BILMEX_BOLETO_COLLECTION);
    return ReadCollectionBarcode(barcode);
}

BoletoInfo ReadBankLine(std::string_view line, DateRec today)
{
    Barcode barcode;
    const std::int32_t status = BankBarcodeOf(line, barcode);
    if (status != BILMEX_BOLETO_VALID) return Refused(status, BILMEX_BOLETO_BANK);
    return ReadBankBarcode(barcode.view(), today);
}

BoletoInfo ReadCollectionLine(std::string_view line)
{
    if (line[0] != kCollectionProduct) return Refused(BILMEX_BOLETO_NOT_A_LINE, 0);
    if (!IsValueId(line[kCollectionValueId]))
        return Refused(BILMEX_BOLETO_VALUE_ID, BILMEX_BOLETO_COLLECTION);
    Barcode barcode;
    const std::int32_t status = CollectionBarcodeOf(line, barcode);
    if (status != BILMEX_BOLETO_VALID) return Refused(status, BILMEX_BOLETO_COLLECTION);
    return ReadCollectionBarcode(barcode.view());
}

}  // namespace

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

std::int64_t DayNumberOf(DateRec date)
{
    return DayNumber(date.year, DayMonthOf(date));
}

DateRec DateOfDayNumber(std::int64_t n)
{
    const auto dayNumber = static_cast<std::int32_t>(n);
    const std::int32_t year = YearOfDayNumber(dayNumber);
    const MonthDay date = DateOfDay(year, dayNumber - FirstDayOfYear(year));
    return DateRec{year, static_cast<std::int8_t>(date.day), static_cast<std::int8_t>(date.month)};
}

}  // namespace

DueDateReading ReadDueFactor(std::int32_t factor, DateRec today)
{
    DueDateReading reading;
    if (factor == 0) return reading;
    reading.due = BILMEX_DUE_OUTSIDE_WINDOW;
    if (factor < 0 || factor > 9999 || today.year < kFirstCivilYear || today.year > kLastCivilYear)
        return reading;
    const std::int64_t base = DayNumberOf(kFactorBase);
    const std::int64_t now = DayNumberOf(today);
    const std::int64_t first = now - kWindowBefore - base;
    const std::int64_t last = now + kWindowAfter - base;
    // The days since the base that a factor can stand for: the factor
    // itself, and for 1000 and above the same plus whole cycles.
    std::int64_t days = factor;
    if (factor >= kFactorFirst && days < first)
        days += (first - days + kFactorCycle - 1) / kFactorCycle * kFactorCycle;
    if (days < first || days > last) return reading;
    // Past 2099 the library's calendar, a leap year every fourth year,
    // parts from the civil one.
    if (base + days >= DayNumber(kLastCivilYear + 1, MakeDayMonth(1, 1))) return reading;
    reading.due = BILMEX_DUE_DATE;
    reading.date = DateOfDayNumber(base + days);
    return reading;
}

// ---- Reading ------------------------------------------------------------------

BoletoInfo ReadBoletoText(std::string_view typed, DateRec today)
{
    const std::optional<Digits> digits = DigitsOfLine(typed);
    if (!digits) return Refused(BILMEX_BOLETO_NOT_A_LINE, 0);
    const std::string_view text = digits->view();
    switch (text.size()) {
        case kBarcodeDigits:
            return ReadBarcode(text, today);
        case kBankLineDigits:
            return ReadBankLine(text, today);
        case kCollectionLineDigits:
            return ReadCollectionLine(text);
        default:
            return Refused(BILMEX_BOLETO_NOT_A_LINE, 0);
    }
}

BoletoEdit EditBoletoField(std::string_view typed, DateRec today, bool clearIfInvalid)
{
    BoletoEdit edit;
    edit.info = ReadBoletoText(typed, today);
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
