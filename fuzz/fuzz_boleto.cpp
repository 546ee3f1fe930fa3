// The boleto reader on typed text, against a plain reference written here
// from the layouts: the digits collected, the check digits by their sums as
// the FEBRABAN layouts describe them, the barcode and line assembled from
// their position tables, the due date counted with the standard library's
// civil calendar. Inputs are raw bytes, or lines made from the fuzzer's
// digits with their check digits mended most of the time, one digit
// corrupted now and then, and separators between them.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/payments/detail/payments.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace d = bilmex::detail;
namespace chr = std::chrono;

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// Weights 2, 1, 2, ... from the right, the digits of each product added.
int Mod10(const std::string& digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int product = (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += product / 10 + product % 10;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

// Weights 2 to 9 from the right, starting again at 2 after 9.
int Mod11Rest(const std::string& digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
    return sum % 11;
}

int BankDv(const std::string& digits)
{
    const int dv = 11 - Mod11Rest(digits);
    return dv == 0 || dv == 10 || dv == 11 ? 1 : dv;
}

int CollectionDv(char valueId, const std::string& digits)
{
    if (valueId == '6' || valueId == '7') return Mod10(digits);
    const int rest = Mod11Rest(digits);
    return rest == 0 || rest == 1 ? 0 : 11 - rest;
}

char C(int digit)
{
    return static_cast<char>('0' + digit);
}

struct Expected {
    int status = BILMEX_BOLETO_NOT_A_LINE;
    int kind = 0;
    std::string barcode, line, shown;
    int bank = 0, currency = 0, segment = 0, valueId = 0, factor = 0, hasAmount = 0;
    std::int64_t amount = 0;
    int due = BILMEX_DUE_NONE;
    DateRec dueDate{};
};

// The bank line from its barcode: bank and currency, the free field's
// positions 20-24, DV; 25-34, DV; 35-44, DV; the general digit; the factor
// and amount (barcode positions 6 to 19).
std::string BankLine(const std::string& b)
{
    const std::string f1 = b.substr(0, 4) + b.substr(19, 5);
    const std::string f2 = b.substr(24, 10);
    const std::string f3 = b.substr(34, 10);
    return f1 + C(Mod10(f1)) + f2 + C(Mod10(f2)) + f3 + C(Mod10(f3)) + b.substr(4, 1) +
           b.substr(5, 14);
}

std::string CollectionLine(const std::string& b)
{
    std::string line;
    for (int i = 0; i < 4; ++i) {
        const std::string block = b.substr(static_cast<std::size_t>(i) * 11, 11);
        line += block + C(CollectionDv(b[2], block));
    }
    return line;
}

std::string Group(const std::string& line, bool bank)
{
    if (bank)
        return line.substr(0, 5) + "." + line.substr(5, 5) + " " + line.substr(10, 5) + "." +
               line.substr(15, 6) + " " + line.substr(21, 5) + "." + line.substr(26, 6) + " " +
               line.substr(32, 1) + " " + line.substr(33);
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) shown += " ";
        shown += line.substr(static_cast<std::size_t>(i) * 12, 11) + "-" +
                 line.substr(static_cast<std::size_t>(i) * 12 + 11, 1);
    }
    return shown;
}

chr::sys_days Civil(DateRec date)
{
    return chr::sys_days(chr::year(date.year) / chr::month(static_cast<unsigned>(date.month)) /
                         chr::day(static_cast<unsigned>(date.day)));
}

// Day 0 is 7 October 1997; from 1000 on, a factor stands again for the
// day 9000 later; the one from 3000 days before today to 5500 after it is
// taken, up to the end of 2099.
void ExpectDue(Expected& e, DateRec today)
{
    if (e.factor == 0) return;
    e.due = BILMEX_DUE_OUTSIDE_WINDOW;
    if (today.year < 1901 || today.year > 2099) return;
    const chr::sys_days base = chr::sys_days(chr::year(1997) / 10 / 7);
    const long now = (Civil(today) - base).count();
    const long end = (chr::sys_days(chr::year(2099) / 12 / 31) - base).count();
    for (long days = e.factor; days <= now + 5500; days += 9000) {
        if (days >= now - 3000 && days <= end) {
            const chr::year_month_day date(base + chr::days(days));
            e.due = BILMEX_DUE_DATE;
            e.dueDate = DateRec{static_cast<int>(date.year()),
                                static_cast<std::int8_t>(static_cast<unsigned>(date.day())),
                                static_cast<std::int8_t>(static_cast<unsigned>(date.month()))};
            return;
        }
        if (e.factor < 1000) return;
    }
}

Expected FromBankBarcode(const std::string& b, DateRec today)
{
    Expected e;
    e.kind = BILMEX_BOLETO_BANK;
    if (b[4] - '0' != BankDv(b.substr(0, 4) + b.substr(5))) {
        e.status = BILMEX_BOLETO_GENERAL_CHECK;
        return e;
    }
    if (b[3] != '9') {
        e.status = BILMEX_BOLETO_CURRENCY;
        return e;
    }
    e.status = BILMEX_BOLETO_VALID;
    e.barcode = b;
    e.line = BankLine(b);
    e.shown = Group(e.line, true);
    e.bank = std::stoi(b.substr(0, 3));
    e.currency = 9;
    e.factor = std::stoi(b.substr(5, 4));
    e.hasAmount = 1;
    e.amount = std::stoll(b.substr(9, 10));
    ExpectDue(e, today);
    return e;
}

Expected FromCollectionBarcode(const std::string& b)
{
    Expected e;
    e.kind = BILMEX_BOLETO_COLLECTION;
    if (b[2] < '6' || b[2] > '9') {
        e.status = BILMEX_BOLETO_VALUE_ID;
        return e;
    }
    if (b[3] - '0' != CollectionDv(b[2], b.substr(0, 3) + b.substr(4))) {
        e.status = BILMEX_BOLETO_GENERAL_CHECK;
        return e;
    }
    e.status = BILMEX_BOLETO_VALID;
    e.barcode = b;
    e.line = CollectionLine(b);
    e.shown = Group(e.line, false);
    e.segment = b[1] - '0';
    e.valueId = b[2] - '0';
    e.hasAmount = b[2] == '6' || b[2] == '8';
    if (e.hasAmount) e.amount = std::stoll(b.substr(4, 11));
    return e;
}

Expected Reference(const std::string& typed, DateRec today)
{
    Expected e;
    if (typed.size() > BILMEX_BOLETO_TEXT_LIMIT) return e;
    std::string digits;
    for (char c : typed) {
        if (Digit(c)) {
            digits += c;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '.' && c != '-') {
            return e;
        }
    }
    if (digits.size() == 44)
        return digits[0] == '8' ? FromCollectionBarcode(digits) : FromBankBarcode(digits, today);
    if (digits.size() == 47) {
        const std::string f1 = digits.substr(0, 9), f2 = digits.substr(10, 10),
                          f3 = digits.substr(21, 10);
        e.kind = BILMEX_BOLETO_BANK;
        e.status = digits[9] - '0' != Mod10(f1)    ? BILMEX_BOLETO_BLOCK1_CHECK
                   : digits[20] - '0' != Mod10(f2) ? BILMEX_BOLETO_BLOCK2_CHECK
                   : digits[31] - '0' != Mod10(f3) ? BILMEX_BOLETO_BLOCK3_CHECK
                                                   : BILMEX_BOLETO_VALID;
        if (e.status != BILMEX_BOLETO_VALID) return e;
        return FromBankBarcode(f1.substr(0, 4) + digits.substr(32) + f1.substr(4) + f2 + f3, today);
    }
    if (digits.size() == 48 && digits[0] == '8') {
        e.kind = BILMEX_BOLETO_COLLECTION;
        if (digits[2] < '6' || digits[2] > '9') {
            e.status = BILMEX_BOLETO_VALUE_ID;
            return e;
        }
        std::string barcode;
        for (int i = 0; i < 4; ++i) {
            const std::string block = digits.substr(static_cast<std::size_t>(i) * 12, 11);
            if (digits[static_cast<std::size_t>(i) * 12 + 11] - '0' !=
                CollectionDv(digits[2], block)) {
                e.status = BILMEX_BOLETO_BLOCK1_CHECK - i;
                return e;
            }
            barcode += block;
        }
        return FromCollectionBarcode(barcode);
    }
    return e;
}

// The reading against the reference; the reference's status, for the C
// entry point's check.
std::int32_t Compare(const std::string& typed, DateRec today)
{
    const Expected e = Reference(typed, today);
    const BoletoInfo info = d::ReadBoletoText(typed, today);
    const std::string context = fuzz::Show(typed) + " today " + std::to_string(today.year) + "-" +
                                std::to_string(today.month) + "-" + std::to_string(today.day);
    FUZZ_CHECK(info.status == e.status, context + " status " + std::to_string(info.status) +
                                            ", reference " + std::to_string(e.status));
    FUZZ_CHECK(info.kind == e.kind, context);
    FUZZ_CHECK(info.barcode == e.barcode && info.line == e.line && info.shown == e.shown,
               context + " gave " + info.shown);
    FUZZ_CHECK(info.bank == e.bank && info.currency == e.currency && info.segment == e.segment &&
                   info.valueId == e.valueId && info.factor == e.factor,
               context);
    FUZZ_CHECK(info.hasAmount == e.hasAmount && info.amountCents == e.amount, context);
    FUZZ_CHECK(info.due == e.due && info.dueDate.year == e.dueDate.year &&
                   info.dueDate.month == e.dueDate.month && info.dueDate.day == e.dueDate.day,
               context + " due " + std::to_string(info.due) + " " +
                   std::to_string(info.dueDate.year) + "-" + std::to_string(info.dueDate.month) +
                   "-" + std::to_string(info.dueDate.day));
    return e.status;
}

// A line or barcode of the fuzzer's digits; with `mend`, its check digits
// are made right by the reference's sums.
std::string MadeLine(FuzzedDataProvider& data)
{
    const int form = data.ConsumeIntegralInRange(0, 3);
    const bool mend = data.ConsumeIntegralInRange(0, 7) != 0;
    std::string b;
    for (int i = 0; i < 44; ++i) b += C(data.ConsumeIntegralInRange(0, 9));
    if (form >= 2) b[0] = '8';
    if (data.ConsumeBool())
        b[form >= 2 ? 2 : 3] = form >= 2 ? C(data.ConsumeIntegralInRange(6, 9)) : '9';
    if (mend && form < 2) b[4] = C(BankDv(b.substr(0, 4) + b.substr(5)));
    if (mend && form >= 2 && b[2] >= '6')
        b[3] = C(CollectionDv(b[2], b.substr(0, 3) + b.substr(4)));
    std::string digits = form == 0   ? b
                         : form == 1 ? BankLine(b)
                         : form == 2 ? b
                                     : (b[2] >= '6' ? CollectionLine(b) : b + "0000");
    if (data.ConsumeIntegralInRange(0, 3) == 0) {
        const std::size_t at = data.ConsumeIntegralInRange<std::size_t>(0, digits.size() - 1);
        digits[at] = C(data.ConsumeIntegralInRange(0, 9));
    }
    std::string typed;
    for (char c : digits) {
        typed += c;
        if (data.ConsumeIntegralInRange(0, 5) == 0)
            typed += " .-\t\r\n"[data.ConsumeIntegralInRange(0, 5)];
    }
    return typed;
}

DateRec MadeToday(FuzzedDataProvider& data)
{
    const int year = data.ConsumeIntegralInRange(1890, 2110);
    const unsigned month = data.ConsumeIntegralInRange(1u, 12u);
    const unsigned last = static_cast<unsigned>(
        chr::year_month_day_last(chr::year(year), chr::month_day_last(chr::month(month))).day());
    const unsigned day = data.ConsumeIntegralInRange(1u, last);
    return DateRec{year, static_cast<std::int8_t>(day), static_cast<std::int8_t>(month)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const DateRec today = MadeToday(data);
    const std::string typed =
        data.ConsumeBool() ? MadeLine(data) : fuzz::TypedText(data, "0123456789 .-8", 100, 90);
    const std::int32_t status = Compare(typed, today);
    // The C entry point over an exactly sized copy (the typed texts hold no
    // NUL): nothing read past it.
    const fuzz::Buffer copy = fuzz::HeapText(typed);
    BoletoInfo info;
    FUZZ_CHECK(ReadBoleto(copy.data(), today, &info) == status, fuzz::Show(typed));
    return 0;
}
