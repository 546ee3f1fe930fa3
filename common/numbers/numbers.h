/* Numbers and money: Brazilian decimal text, rounding to cents, amounts in
 * words, and the decimal dialog fields. */
#ifndef BILMEX_NUMBERS_H
#define BILMEX_NUMBERS_H

#include "../export.h"

BILMEX_BEGIN_DECLS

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

BILMEX_END_DECLS

#ifdef _WIN32
#include <windows.h>

BILMEX_BEGIN_DECLS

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

BILMEX_END_DECLS
#endif /* _WIN32 */

#endif /* BILMEX_NUMBERS_H */
