/* The suite's common routine library: text, calendar, holidays and business
 * days, dialog fields, document numbers (state registration, PIS, voter
 * card, driver licence, vehicle, plate, court case, phone, a CEP's state,
 * invoice access key), payments (boleto lines and barcodes, Pix keys and
 * codes), numbers and amounts in words, pictures and window decoration. A
 * program includes this one header; each family of the library has its own
 * beside it.
 *
 * Text is zero-terminated Windows-1252 in buffers the caller owns and sizes;
 * routines that change text do it in place and return the buffer given.
 * Results are 1 or 0, or -1, 0 and 1 for comparisons (-1: the first argument
 * comes first). Usable from C and C++. The Windows operations (fields,
 * pictures, decoration) are declared where _WIN32 is defined. */
#ifndef BILMEX_H
#define BILMEX_H

#include "calendar/calendar.h"
#include "decoration/decoration.h"
#include "documents/documents.h"
#include "fields/fields.h"
#include "numbers/numbers.h"
#include "payments/payments.h"
#include "pictures/pictures.h"
#include "text/text.h"

#endif /* BILMEX_H */
