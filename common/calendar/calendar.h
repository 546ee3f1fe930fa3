/* Dates and times: the shared date and time records, calendar arithmetic,
 * the suite's holiday test and the business-day calendars. */
#ifndef BILMEX_CALENDAR_H
#define BILMEX_CALENDAR_H

#include "../export.h"

BILMEX_BEGIN_DECLS

/* ---- Shared records ---------------------------------------------------- */

/* A calendar date. Every comparison of its fields is signed. */
typedef struct DateRec {
    int32_t year;
    int8_t day;
    int8_t month;
} DateRec;

/* The day and month of a date in 16 bits: month in the high byte, day in the
 * low byte. Operations that only read a date take its year and DayMonth. */
typedef uint16_t DayMonth;

/* A clock time; passed by value it is one 32-bit word with the minute in the
 * lowest byte and the second in the highest. */
typedef struct TimeRec {
    uint8_t minute;
    uint8_t hour;
    uint8_t hundredths;
    uint8_t second;
} TimeRec;

static inline DayMonth MakeDayMonth(int8_t day, int8_t month)
{
    return (DayMonth)(((uint16_t)(uint8_t)month << 8) | (uint8_t)day);
}
static inline int8_t DayOf(DayMonth dm)
{
    return (int8_t)(uint8_t)(dm & 0xFFu);
}
static inline int8_t MonthOf(DayMonth dm)
{
    return (int8_t)(uint8_t)(dm >> 8);
}
static inline DayMonth DayMonthOf(DateRec date)
{
    return MakeDayMonth(date.day, date.month);
}

/* ---- Calendar ---------------------------------------------------------- */

void ParseDate(const char* text, DateRec* date);
void ParseMonthYear(int32_t day, const char* text, DateRec* date);
/* The buffer holds at least 11 characters. */
char* FormatDate(int32_t year, DayMonth dayMonth, char* buffer);
void NextDay(DateRec* date);
void PreviousDay(DateRec* date);
int32_t DaysInMonth(int32_t year, DayMonth dayMonth);
int32_t DayNumber(int32_t year, DayMonth dayMonth);
int32_t WeekDay(int32_t year, DayMonth dayMonth);
int32_t CompareDates(int32_t yearA, DayMonth a, int32_t yearB, DayMonth b);
int32_t CompareYearMonth(int32_t yearA, DayMonth a, int32_t yearB, DayMonth b);
int32_t CompareMonthDay(int32_t yearA, DayMonth a, int32_t yearB, DayMonth b);
void DateDifference(int32_t yearA, DayMonth a, int32_t yearB, DayMonth b, int32_t* years,
                    int32_t* months, int32_t* days);
void ParseTime(const char* text, TimeRec* time);
/* The buffer holds at least 9 characters, or 6 without seconds. */
char* FormatTime(TimeRec time, char* buffer, int32_t withSeconds);
int32_t CompareTimes(TimeRec a, TimeRec b);

/* ---- Holidays ---------------------------------------------------------- */

int32_t IsHoliday(int32_t year, DayMonth dayMonth);

/* ---- Business days ----------------------------------------------------- */

/* A business day is a Monday to Friday that is no holiday of the calendar.
 * A calendar starts from one of four holiday sets:
 * - SUITE: exactly the days of IsHoliday, in every year;
 * - NATIONAL: the national holidays by federal law, each in the years its
 *   law holds: today 1 January, Good Friday, 21 April, 1 May, 7 September,
 *   12 October (from 1980), 2 and 15 November, 20 November (from 2024) and
 *   25 December; docs/calendars.md lists every row with its law and years;
 * - BANKING: NATIONAL, Carnival Monday and Tuesday, Corpus Christi and, from
 *   1999, the year's last Monday to Friday (31 December, or the Friday
 *   before when it falls on a weekend), when banks do not serve the public;
 * - MARKET: the financial market's (ANBIMA's): NATIONAL, Carnival Monday
 *   and Tuesday and Corpus Christi.
 * A NATIONAL or BANKING calendar may hold the holidays of a state and of
 * its capital (InitStateCalendar, InitCityCalendar); the caller's own dates
 * go on top of any calendar.
 *
 * Which calendar serves which use:
 * - due dates and payments (a bill, a boleto, a tax falling due): BANKING,
 *   of the payer's state or city;
 * - interest and rates over business days (the 252-day year): MARKET;
 * - wages (CLT art. 459, par. 1: by the fifth business day of the month):
 *   NthWageDay over NATIONAL, of the workplace's state or city, which counts
 *   Saturdays that are no holiday as the labour ministry's instruction of
 *   1989 does. NthBusinessDay counts Mondays to Fridays only. */
#define BILMEX_CALENDAR_SUITE 0
#define BILMEX_CALENDAR_NATIONAL 1
#define BILMEX_CALENDAR_BANKING 2
#define BILMEX_CALENDAR_MARKET 3

/* Results of the business-day operations besides 1 (done; yes) and 0 (no;
 * none). With any of them no date or count is written. Test for 1, not for
 * nonzero. */
#define BILMEX_DATE_OUT_OF_RANGE (-1) /* a date given or reached is not in 1901 to 2099 */
#define BILMEX_DATE_INVALID (-2)      /* no such day: day 0, 31 April, month 13 */
#define BILMEX_CALENDAR_INVALID (-3)  /* an unknown kind, a count or an entry out of bounds */
#define BILMEX_CALENDAR_FULL (-4)     /* no room for another holiday of the caller's */
#define BILMEX_LABEL_TOO_LONG (-5)    /* a label of BILMEX_HOLIDAY_NAME_SIZE characters or more */
#define BILMEX_PLACE_UNKNOWN (-6)     /* no such state code or capital */

#define BILMEX_CALENDAR_CAPACITY 32
/* A buffer of this size holds every holiday name, with its terminator. */
#define BILMEX_HOLIDAY_NAME_SIZE 48

/* One holiday of the caller's: every year on day and month when year is 0,
 * else on that one date. The label is Windows-1252 text. */
typedef struct HolidayEntry {
    int32_t year;
    int8_t day;
    int8_t month;
    char label[BILMEX_HOLIDAY_NAME_SIZE];
} HolidayEntry;

/* A business-day calendar, owned by the caller; a record of zeros is the
 * suite's calendar. Operations take a pointer to it; a null pointer is the
 * suite's calendar too. */
typedef struct BusinessCalendar {
    /* The holiday set (BILMEX_CALENDAR_SUITE to _MARKET) in the low byte;
     * InitStateCalendar and InitCityCalendar write the place in the byte
     * above it (1 to 27 a state, 28 to 54 a capital). */
    int32_t kind;
    int32_t count; /* entries in use, 0 to BILMEX_CALENDAR_CAPACITY */
    HolidayEntry entries[BILMEX_CALENDAR_CAPACITY];
} BusinessCalendar;

/* Empties the calendar and sets its kind: 1, or BILMEX_CALENDAR_INVALID for
 * an unknown kind (the record is then the suite's calendar). */
int32_t InitBusinessCalendar(BusinessCalendar* calendar, int32_t kind);
/* The same for BILMEX_CALENDAR_NATIONAL or _BANKING with the holidays of a
 * unit of the federation, by its two letters ("SP", "rj"), or of a capital
 * with its state's, by the city's seven-digit IBGE code (3550308 for Sao
 * Paulo, 3304557 for Rio de Janeiro, 5300108 for Brasilia). Another kind
 * gives BILMEX_CALENDAR_INVALID, an unknown place BILMEX_PLACE_UNKNOWN; the
 * record is then the suite's calendar. */
int32_t InitStateCalendar(BusinessCalendar* calendar, int32_t kind, const char* state);
int32_t InitCityCalendar(BusinessCalendar* calendar, int32_t kind, int32_t ibgeCode);
/* Adds a holiday on day and month of every year (29 February: leap years
 * only), or on one date of 1901 to 2099. label may be null. An entry that is
 * there already is not added again (its label stays) and gives 1. */
int32_t AddYearlyHoliday(BusinessCalendar* calendar, DayMonth dayMonth, const char* label);
int32_t AddHolidayDate(BusinessCalendar* calendar, int32_t year, DayMonth dayMonth,
                       const char* label);

/* Every date given or reached must lie in 1 January 1901 to 31 December
 * 2099, the years in which the library's weekdays match the civil calendar:
 * other years give BILMEX_DATE_OUT_OF_RANGE, days that do not exist
 * BILMEX_DATE_INVALID. A refused calendar comes first, then the year, then
 * the day. Each operation costs the same at any distance; a calendar with
 * dates of the caller's adds a small cost for each year crossed. */

/* 1 for a business day, 0 for a weekend day or a holiday, or an error. */
int32_t IsBusinessDay(const BusinessCalendar* calendar, int32_t year, DayMonth dayMonth);
/* The date becomes the first business day on or after it (a due date rolled
 * forward), or on or before it (rolled back). */
int32_t BusinessDayOnOrAfter(const BusinessCalendar* calendar, DateRec* date);
int32_t BusinessDayOnOrBefore(const BusinessCalendar* calendar, DateRec* date);
/* The date moves by n business days: forward for n > 0, back for n < 0,
 * counted from the date whether or not it is a business day itself (one
 * business day after a Saturday is the Monday). n = 0 gives the date itself
 * when it is a business day, else the next business day. */
int32_t AddBusinessDays(const BusinessCalendar* calendar, DateRec* date, int32_t n);
/* count := the business days after a up to and including b, or, when b
 * comes first, minus those after b up to and including a. An end that is no
 * business day is simply not counted: from a Saturday the count starts with
 * the Monday, up to a Sunday it ends with the Friday. From a business day a,
 * AddBusinessDays by count gives b when b is a business day. */
int32_t CountBusinessDays(const BusinessCalendar* calendar, int32_t yearA, DayMonth a,
                          int32_t yearB, DayMonth b, int32_t* count);
/* The n-th business day (n from 1) of month 1 to 12 of the year: 1 with the
 * date written, or 0 (none) when n is below 1 or above the month's count. */
int32_t NthBusinessDay(const BusinessCalendar* calendar, int32_t year, int32_t month, int32_t n,
                       DateRec* date);
/* The wage-day count: a Monday to Saturday that is no holiday of the
 * calendar is a wage day (1), a Sunday or a holiday is not (0). */
int32_t IsWageDay(const BusinessCalendar* calendar, int32_t year, DayMonth dayMonth);
/* The n-th wage day (n from 1) of month 1 to 12 of the year, as
 * NthBusinessDay: the fifth is the latest day for the month's wages. It may
 * be a Saturday (5 July 2025): a payment that has to go through a bank
 * falls on BusinessDayOnOrBefore of it over the banking calendar. */
int32_t NthWageDay(const BusinessCalendar* calendar, int32_t year, int32_t month, int32_t n,
                   DateRec* date);
/* The Portuguese name of the date's holiday in the calendar, whatever the
 * weekday ("Natal", "Carnaval", "Sexta-feira Santa", a state's or a city's
 * holiday, the caller's label...), or the empty text: for other
 * days, for a date of the caller's without a label, and for refused dates
 * and calendars. A national name comes before a state's, a state's before
 * its capital's, and those before the caller's label for the same day. The
 * buffer holds BILMEX_HOLIDAY_NAME_SIZE characters. */
char* HolidayName(const BusinessCalendar* calendar, int32_t year, DayMonth dayMonth, char* buffer);

BILMEX_END_DECLS

#endif /* BILMEX_CALENDAR_H */
