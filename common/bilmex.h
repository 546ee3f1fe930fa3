/* The suite's common routine library: text, calendar, holidays, dialog
 * fields, numbers, amounts in words, pictures and window decoration.
 *
 * Text is zero-terminated Windows-1252 in buffers the caller owns and sizes;
 * routines that change text do it in place and return the buffer given.
 * Results are 1 or 0, or -1, 0 and 1 for comparisons (-1: the first argument
 * comes first). Usable from C and C++. */
#ifndef BILMEX_H
#define BILMEX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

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

/* ---- Text folding and matching ----------------------------------------- */

int32_t FirstCharAboveFive(const char* text);
char FoldAccent(char c);
char* FoldText(char* text);
int32_t CompareFolded(const char* a, const char* b, int32_t n);
/* Points at the last character of the first occurrence, or is null. */
const char* FindFolded(const char* text, const char* pattern);
int32_t MatchFolded(const char* text, const char* pattern, int32_t n, int32_t mode);
void ParseSwitch(char* arg, int32_t* length, int32_t* code, int32_t* ask, int32_t width,
                 const char* table);
char* ControlsToSpaces(char* text);
char* TrimRight(char* text);
/* The buffer holds at least n + 1 characters; a negative n gives the empty text. */
char* PadRight(char* text, int32_t n);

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
 * A calendar starts from one of three holiday sets:
 * - SUITE: exactly the days of IsHoliday;
 * - NATIONAL: the national holidays by current law: 1 January, Good Friday,
 *   21 April, 1 May, 7 September, 12 October, 2 and 15 November,
 *   20 November (from 2024 on) and 25 December;
 * - BANKING: NATIONAL, Carnival Monday and Tuesday, Corpus Christi and the
 *   year's last Monday to Friday (31 December, or the Friday before when it
 *   falls on a weekend), when banks do not serve the public.
 * and adds the caller's own dates (state and city holidays). */
#define BILMEX_CALENDAR_SUITE 0
#define BILMEX_CALENDAR_NATIONAL 1
#define BILMEX_CALENDAR_BANKING 2

/* Results of the business-day operations besides 1 (done; yes) and 0 (no;
 * none). With any of them no date or count is written. Test for 1, not for
 * nonzero. */
#define BILMEX_DATE_OUT_OF_RANGE (-1) /* a date given or reached is not in 1901 to 2099 */
#define BILMEX_DATE_INVALID (-2)      /* no such day: day 0, 31 April, month 13 */
#define BILMEX_CALENDAR_INVALID (-3)  /* an unknown kind, a count or an entry out of bounds */
#define BILMEX_CALENDAR_FULL (-4)     /* no room for another holiday of the caller's */
#define BILMEX_LABEL_TOO_LONG (-5)    /* a label of BILMEX_HOLIDAY_NAME_SIZE characters or more */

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
    int32_t kind;  /* BILMEX_CALENDAR_SUITE, _NATIONAL or _BANKING */
    int32_t count; /* entries in use, 0 to BILMEX_CALENDAR_CAPACITY */
    HolidayEntry entries[BILMEX_CALENDAR_CAPACITY];
} BusinessCalendar;

/* Empties the calendar and sets its kind: 1, or BILMEX_CALENDAR_INVALID for
 * an unknown kind (the record is then the suite's calendar). */
int32_t InitBusinessCalendar(BusinessCalendar* calendar, int32_t kind);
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
 * the day. */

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
/* The Portuguese name of the date's holiday in the calendar, whatever the
 * weekday ("Natal", "Carnaval", "Sexta-feira Santa", the caller's label...),
 * or the empty text: for other days, for a date of the caller's without a
 * label, and for refused dates and calendars. A national name comes before
 * the caller's label for the same day. The buffer holds
 * BILMEX_HOLIDAY_NAME_SIZE characters. */
char* HolidayName(const BusinessCalendar* calendar, int32_t year, DayMonth dayMonth, char* buffer);

/* ---- Numbers and money ------------------------------------------------- */

/* Brazilian decimal text: "." between thousands, "," before the decimals,
 * for example -1.234.567,89. A buffer of BILMEX_DECIMAL_TEXT_SIZE characters
 * holds every text the two formatters write: the sign, up to 31 integer
 * digits with their separators, or fewer digits and up to 29 decimals (the
 * fixed-point text of the magnitude, point included, is at most 31
 * characters). Amounts whose text would be longer, and infinities and NaN,
 * are written as the empty text; decimals below 0 count as 0. */
#define BILMEX_DECIMAL_TEXT_SIZE 43

/* 1 up to the number of n nines (n = digits, at most 9), then 1 again. */
uint32_t NextNumber(uint32_t last, int32_t digits);
/* The nearest double to value rounded to cents, halves to the even cent of
 * the stored value; magnitudes of 10^47 and above, which are whole numbers
 * already, and infinities and NaN come back unchanged. */
double RoundTo2(double value);
/* Reads the first 30 characters in either style: the last "." or "," is the
 * decimal point, earlier ones are dropped, and so is every lower-case "e".
 * Locale-independent. An overflowing power of ten ("1E400") gives an
 * infinity, as the C library's conversion does. */
double ParseDecimal(const char* text);
char* FormatDecimal(double value, char* buffer, int32_t decimals);
/* As FormatDecimal with maxDecimals, less the trailing zeros of the decimals
 * down to minDecimals; when no decimal is left the "," goes too (12, not
 * 12,). minDecimals is kept within 0 and maxDecimals. */
char* FormatDecimalTrimmed(double value, char* buffer, int32_t minDecimals, int32_t maxDecimals);

/* ---- Amounts in words -------------------------------------------------- */

/* The amount (sign ignored) in reais and centavos in Portuguese words; upper
 * nonzero gives capitals. A buffer of 233 characters always suffices. An
 * amount of 0, one that reaches 10^15 when rounded to cents, an infinity or
 * NaN gives the empty text. */
char* AmountToWords(double amount, char* text, int32_t upper);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---- Windows operations: dialog fields, pictures, decoration ----------- */
#ifdef _WIN32
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Date and time fields. */
int32_t MonthYearField(HWND dialog, int32_t control);
/* The date written, or year 0, day 0, month 0 when the field was emptied. */
DateRec DateField(HWND dialog, int32_t control);
int32_t TimeField(HWND dialog, int32_t control);

/* Code and identity fields. */
LRESULT ResendFocus(HWND dialog);
LRESULT SetComboDropWidth(HWND dialog, int32_t control, int32_t width);
int32_t SelectComboByPrefix(HWND dialog, int32_t control, int32_t length);
int32_t CodeField(HWND dialog, int32_t control, int32_t digits);
int32_t CpfField(HWND dialog, int32_t control, int32_t clearIfInvalid);
/* Also takes the alphanumeric numbers (twelve of 0-9 or A-Z, two check digits). */
int32_t CnpjField(HWND dialog, int32_t control, int32_t clearIfInvalid);
int32_t CpfOrCnpjField(HWND dialog, int32_t control);
int32_t CepField(HWND dialog, int32_t control);
int32_t IntegerField(HWND dialog, int32_t control);
uint32_t UnsignedField(HWND dialog, int32_t control);
int32_t SetLongField(HWND dialog, int32_t control, int32_t value);

/* Decimal fields: the control's text (at most 20 characters) is read as a
 * number, written back in Brazilian style with the given decimals, and the
 * value read back from the control is returned. A text longer than the
 * control's limit or than 20 characters becomes zero (0,00 for two
 * decimals). In a field with no decimals (for TrimmedDecimalField: a
 * minimum of none) a whole number with "." between groups of three digits,
 * as such a field writes whole amounts (1.234), reads as that whole number,
 * typed or read back; a field that always shows decimals reads every text
 * with ParseDecimal, so 1.234 there is 1,234 (1,23 with two decimals). */
double DecimalField(HWND dialog, int32_t control, int32_t decimals, int32_t magnitudeOnly);
double TrimmedDecimalField(HWND dialog, int32_t control, int32_t minDecimals, int32_t maxDecimals,
                           int32_t magnitudeOnly);

/* Pictures. The name buffer of FindPictureFile has room for five more
 * characters and the terminator. LoadPicture's bitmap is the caller's; files
 * other than bitmap files are read by Q06.dll, taken only from the program's
 * own folder or the system folders. A bitmap given to DrawPictureInBox stays
 * the caller's. */
int32_t FindPictureFile(char* name);
HBITMAP LoadPicture(HWND window, const char* name);
void DrawBitmapResource(HDC dc, HINSTANCE instance, const char* resourceName, int32_t x, int32_t y,
                        int32_t align);
int32_t DrawPictureInBox(HWND window, HDC dc, HBITMAP bitmap, const char* name, int32_t left,
                         int32_t top, int32_t width, int32_t height, int32_t align, int32_t frame,
                         int32_t mode);

/* Window decoration and dialog utilities. The font that SetFixedFont gives a
 * control is not released by it. */
void PaintWindowHeader(HWND window, HDC dc, HINSTANCE instance, const char* title, int32_t number,
                       const char* label);
void SetDialogFonts(HWND dialog);
void SetFixedFont(HWND dialog, int32_t control);
void PlaceDialogOverParent(HWND dialog);
void SetBusyState(HWND dialog, int32_t control, int32_t ready);
int32_t PumpMessages(HWND window, int32_t interruptible);

#ifdef __cplusplus
} /* extern "C" */
#endif
#endif /* _WIN32 */

#endif /* BILMEX_H */
