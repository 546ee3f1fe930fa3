/* Dialog field editors for dates, times, codes, taxpayer numbers and postal
 * codes: each reads the control's text, normalises it and writes it back.
 * A field is the control of identifier control in the dialog window dialog. */
#ifndef BILMEX_FIELDS_H
#define BILMEX_FIELDS_H

#include "../calendar/calendar.h"

#ifdef _WIN32
#include <windows.h>

BILMEX_BEGIN_DECLS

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

BILMEX_END_DECLS
#endif /* _WIN32 */

#endif /* BILMEX_FIELDS_H */
