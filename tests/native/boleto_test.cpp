// Boleto barcodes and digitable lines: the check digits, both layouts read
// from typed text and converted, every check digit corrupted, the due-date
// factor on both sides of its rollover and at the edges of its window.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "common/payments/detail/payments.h"

namespace {

using namespace bilmex::detail;

constexpr DateRec Date(int year, int month, int day)
{
    return DateRec{year, static_cast<int8_t>(day), static_cast<int8_t>(month)};
}

constexpr DateRec kToday = Date(2026, 6, 15);

std::string Shown(DateRec date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

TEST(FebrabanCheckDigits, Modulo10SumsTheDigitsOfEachProduct)
{
    const struct {
        const char* digits;
        int digit;
    } cases[] = {
        {"0", 0},           {"5", 9},  // 5 x 2 = 10, whose digits make 1
        {"9", 1},                      // 18 makes 9
        {"19", 0},                     // 1 + 9 = 10: the digit is 0, not 10
        {"001905009", 5},              // block 1 of "00190.50095 ..." (Banco do Brasil)
        {"4014481606", 9},             // its block 2
        {"0680935031", 4},             // its block 3
        {"83640000001", 1},            // a collection line's block of value identifier 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(Modulo10Digit(c.digits), c.digit);
    }
}

TEST(FebrabanCheckDigits, Modulo11DiffersOnlyInItsSmallRemainders)
{
    const struct {
        const char* digits;
        int remainder, bank, collection;
    } cases[] = {
        // Remainders 0 and 1 (results 11 and 10) are 1 in the bank barcode,
        // 0 in the collection layout; remainder 10 is 1 in both.
        {"0", 0, 1, 0},
        {"6", 1, 1, 0},
        {"5", 10, 1, 1},
        {"99999999", 0, 1, 0},  // weights 2 to 9 sum to 44
        {"1", 2, 9, 9},
        {"10", 3, 8, 8},
        {"100000001", 4, 7, 7},  // the ninth weight from the right is 2 again
        // The barcode of "00190.50095 40144.816069 06809.350314 3 ..." without
        // its general digit 3.
        {"0019373700000001000500940144816060680935031", 8, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(Modulo11Remainder(c.digits), c.remainder);
        EXPECT_EQ(BankGeneralDigit(c.digits), c.bank);
        EXPECT_EQ(CollectionModulo11Digit(c.digits), c.collection);
    }
}

// Published lines and the barcodes they stand for.
struct Valid {
    const char* typed;
    int kind;
    int bank;     // or the collection segment
    int valueId;  // collection only
    bool hasAmount;
    std::int64_t amountCents;
    int due;
    const char* dueDate;  // read against kToday
    const char* barcode;
    const char* shown;
};

constexpr Valid kValid[] = {
    // Banco do Brasil's example: factor 3737 (13 December 2007 in the first
    // cycle) is more than 3000 days before today, so it reads in the next.
    {"00190.50095 40144.816069 06809.350314 3 37370000000100", BILMEX_BOLETO_BANK, 1, 0, true, 100,
     BILMEX_DUE_DATE, "2032-08-21", "00193373700000001000500940144816060680935031",
     "00190.50095 40144.816069 06809.350314 3 37370000000100"},
    {"00190000090114971860168524522114675860000102656", BILMEX_BOLETO_BANK, 1, 0, true, 102656,
     BILMEX_DUE_DATE, "2018-07-15", "00196758600001026560000001149718606852452211",
     "00190.00009 01149.718601 68524.522114 6 75860000102656"},
    // The same boleto typed as its barcode, and as the line with other
    // separators and line breaks.
    {"34197167700001234568532494297019414080457407", BILMEX_BOLETO_BANK, 341, 0, true, 123456,
     BILMEX_DUE_DATE, "2026-12-31", "34197167700001234568532494297019414080457407",
     "34198.53241 94297.019419 40804.574073 7 16770000123456"},
    {" 34198-53241\t94297.019419\r\n40804 574073 7 1677 0000 1234 56 ", BILMEX_BOLETO_BANK, 341, 0,
     true, 123456, BILMEX_DUE_DATE, "2026-12-31", "34197167700001234568532494297019414080457407",
     "34198.53241 94297.019419 40804.574073 7 16770000123456"},
    // Collection by agreement: an energy bill (segment 3, value identifier
    // 6: amount, modulo 10), and value identifiers 7 and 9 (reference
    // quantities, 9 by modulo 11).
    {"83640000001-1 33120138000-2 81288462711-6 08013618155-1", BILMEX_BOLETO_COLLECTION, 3, 6,
     true, 13312, BILMEX_DUE_NONE, "0000-00-00", "83640000001331201380008128846271108013618155",
     "83640000001-1 33120138000-2 81288462711-6 08013618155-1"},
    {"83640000001331201380008128846271108013618155", BILMEX_BOLETO_COLLECTION, 3, 6, true, 13312,
     BILMEX_DUE_NONE, "0000-00-00", "83640000001331201380008128846271108013618155",
     "83640000001-1 33120138000-2 81288462711-6 08013618155-1"},
    {"846100000005246100291102005460339004695895061080", BILMEX_BOLETO_COLLECTION, 4, 6, true, 2461,
     BILMEX_DUE_NONE, "0000-00-00", "84610000000246100291100054603390069589506108",
     "84610000000-5 24610029110-2 00546033900-4 69589506108-0"},
    {"857265933443573823631318617673607520441142203575", BILMEX_BOLETO_COLLECTION, 5, 7, false, 0,
     BILMEX_DUE_NONE, "0000-00-00", "85726593344573823631316176736075244114220357",
     "85726593344-3 57382363131-8 61767360752-0 44114220357-5"},
    {"869412023464751175367123348448536203968295985344", BILMEX_BOLETO_COLLECTION, 6, 9, false, 0,
     BILMEX_DUE_NONE, "0000-00-00", "86941202346751175367123484485362096829598534",
     "86941202346-4 75117536712-3 34844853620-3 96829598534-4"},
};

TEST(ReadBoleto, ReadsEachLayoutAndConvertsItIntoTheOther)
{
    for (const Valid& c : kValid) {
        SCOPED_TRACE(c.typed);
        const BoletoInfo info = ReadBoletoText(c.typed, kToday);
        ASSERT_EQ(info.status, BILMEX_BOLETO_VALID);
        EXPECT_EQ(info.kind, c.kind);
        EXPECT_EQ(c.kind == BILMEX_BOLETO_BANK ? info.bank : info.segment, c.bank);
        EXPECT_EQ(info.valueId, c.valueId);
        EXPECT_EQ(info.hasAmount != 0, c.hasAmount);
        EXPECT_EQ(info.amountCents, c.amountCents);
        EXPECT_EQ(info.due, c.due);
        EXPECT_EQ(Shown(info.dueDate), c.dueDate);
        EXPECT_STREQ(info.barcode, c.barcode);
        EXPECT_STREQ(info.shown, c.shown);
        // The line is the grouping without its separators, and reads back
        // to the same boleto.
        std::string digits;
        for (const char* p = c.shown; *p; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        EXPECT_EQ(info.line, digits);
        EXPECT_STREQ(ReadBoletoText(info.line, kToday).barcode, c.barcode);
        EXPECT_STREQ(ReadBoletoText(info.barcode, kToday).shown, c.shown);
    }
}

// Every digit of a valid line or barcode changed to each other digit is
// refused: a modulus of 10 or 11 catches every single wrong digit.
TEST(ReadBoleto, RefusesEverySingleWrongDigit)
{
    for (const Valid& c : kValid) {
        const BoletoInfo valid = ReadBoletoText(c.typed, kToday);
        for (const char* form : {valid.line, valid.barcode}) {
            const std::string digits = form;
            for (std::size_t i = 0; i < digits.size(); ++i) {
                for (char d = '0'; d <= '9'; ++d) {
                    if (d == digits[i]) continue;
                    std::string wrong = digits;
                    wrong[i] = d;
                    SCOPED_TRACE(wrong);
                    EXPECT_NE(ReadBoletoText(wrong, kToday).status, BILMEX_BOLETO_VALID);
                }
            }
        }
    }
}

std::string WithDigit(std::string text, std::size_t at, int digit)
{
    text[at] = static_cast<char>('0' + digit);
    return text;
}

// A wrong check digit is named: each block's, and the general one. In a
// line the general digit is itself inside a block (collection) or only
// caught by the general check (bank).
TEST(ReadBoleto, NamesTheCheckDigitThatFails)
{
    const std::string bank = "00190500954014481606906809350314337370000000100";
    const std::string bankBarcode = "00193373700000001000500940144816060680935031";
    const std::string collection = "836400000011331201380002812884627116080136181551";
    const std::string collectionBarcode = "83640000001331201380008128846271108013618155";
    const std::string modulo11 = "869412023464751175367123348448536203968295985344";
    const struct {
        std::string typed;
        int status;
    } cases[] = {
        {WithDigit(bank, 9, 6), BILMEX_BOLETO_BLOCK1_CHECK},
        {WithDigit(bank, 20, 0), BILMEX_BOLETO_BLOCK2_CHECK},
        {WithDigit(bank, 31, 5), BILMEX_BOLETO_BLOCK3_CHECK},
        {WithDigit(bank, 32, 4), BILMEX_BOLETO_GENERAL_CHECK},
        {WithDigit(bankBarcode, 4, 4), BILMEX_BOLETO_GENERAL_CHECK},
        // Two errors: the first in reading order is named.
        {WithDigit(WithDigit(bank, 31, 5), 9, 6), BILMEX_BOLETO_BLOCK1_CHECK},
        {WithDigit(collection, 11, 2), BILMEX_BOLETO_BLOCK1_CHECK},
        {WithDigit(collection, 23, 3), BILMEX_BOLETO_BLOCK2_CHECK},
        {WithDigit(collection, 35, 7), BILMEX_BOLETO_BLOCK3_CHECK},
        {WithDigit(collection, 47, 2), BILMEX_BOLETO_BLOCK4_CHECK},
        {WithDigit(collection, 3, 5), BILMEX_BOLETO_BLOCK1_CHECK},
        {WithDigit(collectionBarcode, 3, 5), BILMEX_BOLETO_GENERAL_CHECK},
        {WithDigit(modulo11, 11, 5), BILMEX_BOLETO_BLOCK1_CHECK},
        {WithDigit(modulo11, 47, 5), BILMEX_BOLETO_BLOCK4_CHECK},
        {WithDigit(modulo11, 3, 5), BILMEX_BOLETO_BLOCK1_CHECK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const BoletoInfo info = ReadBoletoText(c.typed, kToday);
        EXPECT_EQ(info.status, c.status);
        EXPECT_STREQ(info.barcode, "");
        EXPECT_STREQ(info.shown, "");
        EXPECT_EQ(info.amountCents, 0);
    }
}

// A barcode whose digits are consistent, with its general digit made by
// the modulo-11 rule, for the layout rules beyond the check digits.
std::string BankBarcode(const std::string& withoutGeneral)
{
    return withoutGeneral.substr(0, 4) + char('0' + BankGeneralDigit(withoutGeneral)) +
           withoutGeneral.substr(4);
}

TEST(ReadBoleto, RefusesWhatNoLayoutHolds)
{
    const std::string longText(BILMEX_BOLETO_TEXT_LIMIT - 44, ' ');
    const struct {
        std::string typed;
        int status;
        int kind;
    } cases[] = {
        {"", BILMEX_BOLETO_NOT_A_LINE, 0},
        {"   ", BILMEX_BOLETO_NOT_A_LINE, 0},
        {"0019050095401448160690680935031433737000000010", BILMEX_BOLETO_NOT_A_LINE, 0},  // 46
        {"001905009540144816069068093503143373700000001000", BILMEX_BOLETO_NOT_A_LINE,
         0},  // 48, no 8
        {"0019050095401448160690680935031433737000000010000", BILMEX_BOLETO_NOT_A_LINE, 0},
        {"0019373700000001000500940144816060680935031", BILMEX_BOLETO_NOT_A_LINE, 0},  // 43
        // Other characters are not skipped.
        {"00190.50095 40144.816069 06809.350314 3 37370000000100x", BILMEX_BOLETO_NOT_A_LINE, 0},
        {"00190/50095 40144.816069 06809.350314 3 37370000000100", BILMEX_BOLETO_NOT_A_LINE, 0},
        {"00190.50095\xA0"
         "40144.816069 06809.350314 3 37370000000100",
         BILMEX_BOLETO_NOT_A_LINE, 0},
        // Blanks count toward the limit.
        {longText + "83640000001331201380008128846271108013618155", BILMEX_BOLETO_VALID,
         BILMEX_BOLETO_COLLECTION},
        {longText + " 83640000001331201380008128846271108013618155", BILMEX_BOLETO_NOT_A_LINE, 0},
        // A currency other than real, with consistent check digits.
        {BankBarcode("0018373700000001000500940144816060680935031"), BILMEX_BOLETO_CURRENCY,
         BILMEX_BOLETO_BANK},
        {BankBarcode("0010373700000001000500940144816060680935031"), BILMEX_BOLETO_CURRENCY,
         BILMEX_BOLETO_BANK},
        // Collection value identifiers 0 to 5 name no modulus.
        {"83540000001331201380008128846271108013618155", BILMEX_BOLETO_VALUE_ID,
         BILMEX_BOLETO_COLLECTION},
        {"830400000011331201380002812884627116080136181551", BILMEX_BOLETO_VALUE_ID,
         BILMEX_BOLETO_COLLECTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const BoletoInfo info = ReadBoletoText(c.typed, kToday);
        EXPECT_EQ(info.status, c.status);
        EXPECT_EQ(info.kind, c.kind);
    }
}

TEST(ReadBoleto, AmountsAtTheirLimits)
{
    // Bank 001, currency 9, factor 0000, the amount, a free field.
    const struct {
        const char* amount;
        std::int64_t cents;
    } cases[] = {
        {"0000000000", 0},
        {"0000000001", 1},
        {"9999999999", 9'999'999'999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const std::string withoutGeneral =
            std::string("0019") + "0000" + c.amount + "0500940144816060680935031";
        const BoletoInfo info = ReadBoletoText(BankBarcode(withoutGeneral), kToday);
        ASSERT_EQ(info.status, BILMEX_BOLETO_VALID);
        EXPECT_EQ(info.hasAmount, 1);
        EXPECT_EQ(info.amountCents, c.cents);
        EXPECT_EQ(info.due, BILMEX_DUE_NONE);  // factor 0000
        EXPECT_EQ(Shown(info.dueDate), "0000-00-00");
    }
}

TEST(DueFactor, RollsOverOnTwentySecondFebruary2025)
{
    const struct {
        DateRec today;
        int factor;
        const char* date;
    } cases[] = {
        // The first cycle: 1000 on 3 July 2000.
        {Date(2000, 7, 3), 1000, "2000-07-03"},
        {Date(2012, 4, 27), 5316, "2012-04-27"},
        // Both sides of the rollover, read on either day and long before.
        {Date(2025, 2, 21), 9998, "2025-02-20"},
        {Date(2025, 2, 21), 9999, "2025-02-21"},
        {Date(2025, 2, 21), 1000, "2025-02-22"},
        {Date(2025, 2, 22), 9999, "2025-02-21"},
        {Date(2025, 2, 22), 1000, "2025-02-22"},
        {Date(2025, 2, 22), 1001, "2025-02-23"},
        {Date(2024, 6, 1), 9999, "2025-02-21"},
        {Date(2024, 6, 1), 1000, "2025-02-22"},
        // The next rollover: 9999 on 13 October 2049.
        {Date(2049, 10, 13), 9999, "2049-10-13"},
        {Date(2049, 10, 13), 1000, "2049-10-14"},
        // Factors below 1000 only in the first years (8 October 1997 on).
        {Date(2000, 1, 1), 1, "1997-10-08"},
        {Date(2000, 1, 1), 500, "1999-02-19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Shown(c.today) + " factor " + std::to_string(c.factor));
        const DueDateReading reading = ReadDueFactor(c.factor, c.today);
        EXPECT_EQ(reading.due, BILMEX_DUE_DATE);
        EXPECT_EQ(Shown(reading.date), c.date);
    }
}

// 15 June 2026 is day 10478 from the base; its window is days 7478 to
// 15978, factors 7478 to 9999 and then 1000 to 6978. On 1 June 2099 the
// window would reach past 2099, where the library's calendar (a leap year
// every fourth year) parts from the civil one: no date is read there.
TEST(DueFactor, WindowRunsFrom3000DaysBeforeTodayTo5500After)
{
    const struct {
        DateRec today;
        int factor;
        int due;
        const char* date;
    } cases[] = {
        {kToday, 7478, BILMEX_DUE_DATE, "2018-03-29"},
        {kToday, 7477, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {kToday, 6978, BILMEX_DUE_DATE, "2041-07-06"},
        {kToday, 6979, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {kToday, 7200, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {kToday, 500, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {kToday, 999, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {kToday, 0, BILMEX_DUE_NONE, "0000-00-00"},
        {kToday, -1, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {kToday, 10000, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {Date(2099, 6, 1), 9999, BILMEX_DUE_DATE, "2099-01-24"},
        {Date(2099, 6, 1), 1340, BILMEX_DUE_DATE, "2099-12-31"},
        {Date(2099, 6, 1), 1341, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
        {Date(2099, 6, 1), 2000, BILMEX_DUE_OUTSIDE_WINDOW, "0000-00-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Shown(c.today) + " factor " + std::to_string(c.factor));
        const DueDateReading reading = ReadDueFactor(c.factor, c.today);
        EXPECT_EQ(reading.due, c.due);
        EXPECT_EQ(Shown(reading.date), c.date);
    }
}

TEST(DueFactor, TodayOutsideTheCalendarsYearsReadsNoDate)
{
    for (const DateRec today :
         {Date(1900, 12, 31), Date(2100, 1, 1), Date(INT32_MIN, 1, 1), Date(INT32_MAX, 12, 31)}) {
        SCOPED_TRACE(Shown(today));
        EXPECT_EQ(ReadDueFactor(5000, today).due, BILMEX_DUE_OUTSIDE_WINDOW);
        EXPECT_EQ(ReadDueFactor(0, today).due, BILMEX_DUE_NONE);
    }
}

// The field writes the standard grouping, empties a refused text or keeps
// it, by clearIfInvalid.
TEST(BoletoField, WritesTheGroupingOrEmptiesOrKeeps)
{
    const struct {
        const char* typed;
        bool clearIfInvalid;
        int status;
        std::optional<std::string> write;
    } cases[] = {
        {"34197167700001234568532494297019414080457407", false, BILMEX_BOLETO_VALID,
         "34198.53241 94297.019419 40804.574073 7 16770000123456"},
        {"836400000011331201380002812884627116080136181551", true, BILMEX_BOLETO_VALID,
         "83640000001-1 33120138000-2 81288462711-6 08013618155-1"},
        {"34197167700001234568532494297019414080457408", true, BILMEX_BOLETO_GENERAL_CHECK, ""},
        {"34197167700001234568532494297019414080457408", false, BILMEX_BOLETO_GENERAL_CHECK,
         std::nullopt},
        {"abc", true, BILMEX_BOLETO_NOT_A_LINE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const BoletoEdit edit = EditBoletoField(c.typed, kToday, c.clearIfInvalid);
        EXPECT_EQ(edit.info.status, c.status);
        ASSERT_EQ(edit.write.has_value(), c.write.has_value());
        if (c.write) {
            EXPECT_EQ(edit.write->view(), *c.write);
        }
    }
}

// The C entry point reads a text with no terminator no further than one
// character past its limit, and writes every field of the record.
TEST(ReadBoleto, CallerBuffersAreReadAndWrittenWithinTheirSizes)
{
    std::array<char, BILMEX_BOLETO_TEXT_LIMIT + 1> unterminated;
    unterminated.fill('1');
    BoletoInfo info;
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(ReadBoleto(unterminated.data(), kToday, &info), BILMEX_BOLETO_NOT_A_LINE);
    EXPECT_EQ(info.status, BILMEX_BOLETO_NOT_A_LINE);
    EXPECT_EQ(info.kind, 0);
    EXPECT_STREQ(info.shown, "");

    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(ReadBoleto("00190500954014481606906809350314337370000000100", kToday, &info),
              BILMEX_BOLETO_VALID);
    EXPECT_STREQ(info.barcode, "00193373700000001000500940144816060680935031");
    EXPECT_EQ(info.segment, 0);
    EXPECT_EQ(info.valueId, 0);
    EXPECT_EQ(info.currency, 9);
    EXPECT_EQ(info.factor, 3737);
}

}  // namespace
