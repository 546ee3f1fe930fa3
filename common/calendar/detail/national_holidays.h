// The national rows of the four calendars, each with the years it holds and
// its source. Names are Windows-1252.
//
// The suite's calendar is exactly IsHoliday's count, in every year. The
// national calendar follows the federal law: Decreto 155-B/1890 and the
// decrees that added to it, Decreto 19.488/1930 that cut the list to six
// days, Decreto 22.647/1933, Lei 662/1949 with Lei 1.266/1950, Lei
// 6.802/1980 and Lei 14.759/2023. The additions of Lei 108/1935 (3 May and
// 16 July from 1936) and whatever changed them before Lei 662/1949 are not
// known here: the years 1936 to 1948 keep the list of 1935. The banking and
// market calendars add their own rows to the national ones.
#pragma once

#include "common/calendar/detail/holiday_rules.h"

namespace bilmex::detail {

constexpr std::uint8_t kLawKinds = kNationalRow | kBankingRow | kMarketRow;

// Distances from Easter Sunday.
constexpr int kCarnivalMonday = -48, kCarnivalTuesday = -47, kGoodFriday = -2, kCorpusChristi = 60;

inline constexpr HolidayRule kNationalRules[] = {
    // The suite's own count, as IsHoliday has it.
    ForKinds(kSuiteRow, Fixed(1, 1, 1901, 2099, "Confraterniza\xE7\xE3o Universal", "IsHoliday")),
    ForKinds(kSuiteRow, Fixed(21, 4, 1901, 2099, "Tiradentes", "IsHoliday")),
    ForKinds(kSuiteRow, Fixed(1, 5, 1901, 2099, "Dia do Trabalho", "IsHoliday")),
    ForKinds(kSuiteRow, Fixed(7, 9, 1901, 2099, "Independ\xEAncia do Brasil", "IsHoliday")),
    ForKinds(kSuiteRow, Fixed(12, 10, 1901, 2099, "Nossa Senhora Aparecida", "IsHoliday")),
    ForKinds(kSuiteRow, Fixed(2, 11, 1901, 2099, "Finados", "IsHoliday")),
    ForKinds(kSuiteRow, Fixed(15, 11, 1901, 2099,
                              "Proclama\xE7\xE3o da Rep\xFA"
                              "blica",
                              "IsHoliday")),
    ForKinds(kSuiteRow, Fixed(25, 12, 1901, 2099, "Natal", "IsHoliday")),
    ForKinds(kSuiteRow, FromEaster(kCarnivalTuesday, 1901, 2099, "Carnaval", "IsHoliday")),
    ForKinds(kSuiteRow, FromEaster(kGoodFriday, 1901, 2099, "Sexta-feira Santa", "IsHoliday")),
    ForKinds(kSuiteRow, FromEaster(kCorpusChristi, 1901, 2099, "Corpus Christi", "IsHoliday")),

    // The federal law.
    ForKinds(kLawKinds, Fixed(1, 1, 1901, 2099, "Confraterniza\xE7\xE3o Universal",
                              "Decreto 155-B/1890; Lei 662/1949")),
    ForKinds(kLawKinds, Fixed(24, 2, 1901, 1930, "Promulga\xE7\xE3o da Constitui\xE7\xE3o",
                              "Decreto 3/1891; dropped by Decreto 19.488/1930")),
    ForKinds(kLawKinds, Fixed(21, 4, 1901, 1930, "Tiradentes",
                              "Decreto 155-B/1890; dropped by Decreto 19.488/1930")),
    ForKinds(kLawKinds, Fixed(21, 4, 1933, 1948, "Tiradentes",
                              "Decreto 22.647/1933; left out of Lei 662/1949")),
    ForKinds(kLawKinds, Fixed(21, 4, 1951, 2099, "Tiradentes",
                              "Lei 1.266/1950; Lei 662/1949 as written by Lei 10.607/2002")),
    ForKinds(kLawKinds,
             Fixed(1, 5, 1925, 2099, "Dia do Trabalho", "Decreto 4.859/1924; Lei 662/1949")),
    ForKinds(kLawKinds, Fixed(3, 5, 1901, 1930, "Descobrimento do Brasil",
                              "Decreto 155-B/1890; dropped by Decreto 19.488/1930")),
    ForKinds(kLawKinds, Fixed(13, 5, 1901, 1930, "Fraternidade dos Brasileiros",
                              "Decreto 155-B/1890; dropped by Decreto 19.488/1930")),
    ForKinds(kLawKinds, Fixed(14, 7, 1901, 1930,
                              "Rep\xFA"
                              "blica e Liberdade dos Povos Americanos",
                              "Decreto 155-B/1890; dropped by Decreto 19.488/1930")),
    ForKinds(kLawKinds, Fixed(7, 9, 1901, 2099, "Independ\xEAncia do Brasil",
                              "Decreto 155-B/1890; Lei 662/1949")),
    ForKinds(kLawKinds, Fixed(12, 10, 1901, 1930, "Descobrimento da Am\xE9rica",
                              "Decreto 155-B/1890; dropped by Decreto 19.488/1930")),
    ForKinds(kLawKinds, Fixed(12, 10, 1980, 2099, "Nossa Senhora Aparecida", "Lei 6.802/1980")),
    ForKinds(kLawKinds, Fixed(2, 11, 1901, 2099, "Finados",
                              "Decreto 155-B/1890; Lei 662/1949 as written by Lei 10.607/2002 "
                              "(a day of guard of every city in between)")),
    ForKinds(kLawKinds, Fixed(15, 11, 1901, 2099,
                              "Proclama\xE7\xE3o da Rep\xFA"
                              "blica",
                              "Decreto 155-B/1890; Lei 662/1949")),
    ForKinds(kLawKinds, Fixed(20, 11, 2024, 2099, "Dia Nacional de Zumbi e da Consci\xEAncia Negra",
                              "Lei 14.759/2023")),
    ForKinds(kLawKinds, Fixed(25, 12, 1922, 2099, "Natal", "Decreto 4.497/1922; Lei 662/1949")),
    // By law a city's day of guard (Lei 9.093/1995, art. 2, counts it among
    // each city's four at most), kept in every city and in the federal
    // government's yearly list.
    ForKinds(kLawKinds, FromEaster(kGoodFriday, 1901, 2099, "Sexta-feira Santa",
                                   "Lei 9.093/1995, art. 2; the federal yearly list")),

    // No business days for the financial market and the banks.
    ForKinds(kBankingRow | kMarketRow,
             FromEaster(kCarnivalMonday, 1901, 2099, "Carnaval",
                        "Resolu\xE7\xE3o CMN 4.880/2020; ANBIMA's holiday calendar")),
    ForKinds(kBankingRow | kMarketRow,
             FromEaster(kCarnivalTuesday, 1901, 2099, "Carnaval",
                        "Resolu\xE7\xE3o CMN 4.880/2020; ANBIMA's holiday calendar")),
    ForKinds(
        kBankingRow | kMarketRow,
        FromEaster(kCorpusChristi, 1901, 2099, "Corpus Christi",
                   "Febraban's national bank holidays; ANBIMA's holiday calendar", Basis::kList)),
    // No banking business with the public on the year's last business day.
    ForKinds(kBankingRow,
             HolidayRule{DayRule::kLastWeekday, 0, 0, Move::kNone, 1999, 2099, 0,
                         "\xDAltimo dia do ano", "Resolu\xE7\xE3o CMN 2.596/1999", Basis::kLaw}),
};

// The national holidays of a calendar kind that fall on a Monday to Friday.
constexpr YearHolidays BaseHolidays(std::int32_t kind, std::int32_t year)
{
    YearHolidays holidays(year);
    for (const HolidayRule& row : kNationalRules)
        if ((row.calendars & KindRow(kind)) != 0)
            if (const int day = ObservedDay(row, year); day >= 0) holidays.Mark(day);
    return holidays;
}

}  // namespace bilmex::detail
