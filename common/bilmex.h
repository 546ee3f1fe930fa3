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
