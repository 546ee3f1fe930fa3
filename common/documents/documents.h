/* The other numbers a Brazilian business form asks for: state registration,
 * PIS/PASEP/NIT, voter card, driver licence, vehicle register, plates, court
 * case numbers, phone numbers, the state of a postal code and the access keys
 * of electronic invoices.
 *
 * Every routine takes the text as it was typed or scanned: masks, blanks and
 * other punctuation are skipped (for the plates and the state registration
 * "P" and "ISENTO" the letters count, in either case). A text is read up to
 * its terminator and no further, and at most BILMEX_TYPED_LIMIT characters of
 * it: a longer text is not a valid number. A null text is not valid either.
 *
 * Each family has three routines:
 * - IsValid...: 1 when the text holds a valid number, else 0;
 * - Normalise...: writes the number's bare characters (its digits; the
 *   plate's letters and digits; "ISENTO") into the buffer;
 * - Format...: writes the number in its usual mask.
 * Both writers write the empty text when the number is not valid, and return
 * the buffer; a null buffer is returned as it is, with nothing written. The
 * buffer holds the family's BILMEX_..._SIZE characters.
 *
 * A PIS, CNH or RENAVAM of one repeated digit (00000000000, 11111111111...)
 * is not valid, though its check digits agree: no such number is issued, and
 * a form that took it would take a placeholder. (The CPF and CNPJ fields
 * keep their own rule and take such numbers.) */
#ifndef BILMEX_DOCUMENTS_H
#define BILMEX_DOCUMENTS_H

#include "../export.h"

#define BILMEX_TYPED_LIMIT 100

BILMEX_BEGIN_DECLS

/* ---- State registration (inscricao estadual) --------------------------- */

/* state is the two-letter code of one of the 27 units of the federation, in
 * either case ("SP", "df"); any other code makes every number invalid. Each
 * state's lengths, fixed digits and check digits are its published rule, the
 * older layouts still in use included (Pernambuco's 14 digits, Rondonia's 9,
 * Tocantins' 11, Sao Paulo's rural producer "P-0MMMSSSS.D/SSS"). Mato
 * Grosso's numbers of 9 or 10 digits read with zeros before them.
 * exemption: BILMEX_EXEMPT_ACCEPTED (or any nonzero value) accepts the word
 * "ISENTO" (exempt) in place of a number, as the invoicing rules do; it is
 * normalised and formatted as "ISENTO". */
#define BILMEX_EXEMPT_REFUSED 0
#define BILMEX_EXEMPT_ACCEPTED 1
/* The longest mask: Pernambuco's older "99.9.999.9999999-9". */
#define BILMEX_STATE_REGISTRATION_SIZE 20

int32_t IsValidStateRegistration(const char* state, const char* typed, int32_t exemption);
char* NormaliseStateRegistration(const char* state, const char* typed, int32_t exemption,
                                 char* buffer);
char* FormatStateRegistration(const char* state, const char* typed, int32_t exemption,
                              char* buffer);

/* ---- PIS/PASEP/NIT ----------------------------------------------------- */

/* 11 digits, the last a modulo-11 check digit; masked ddd.ddddd.dd-d. */
#define BILMEX_PIS_SIZE 15

int32_t IsValidPis(const char* typed);
char* NormalisePis(const char* typed, char* buffer);
char* FormatPis(const char* typed, char* buffer);

/* ---- Voter card (titulo de eleitor) ------------------------------------ */

/* 12 digits: eight of the sequence, the state's code (01 to 28; 28 for
 * voters abroad) and two check digits; masked dddd dddd dddd. */
#define BILMEX_VOTER_CARD_SIZE 15

int32_t IsValidVoterCard(const char* typed);
char* NormaliseVoterCard(const char* typed, char* buffer);
char* FormatVoterCard(const char* typed, char* buffer);
/* The two-letter code of the state that issued a valid card ("ZZ" abroad),
 * else the empty text; the buffer holds 3 characters. */
char* VoterCardState(const char* typed, char* buffer);

/* ---- Driver licence (CNH) ---------------------------------------------- */

/* 11 digits, the last two check digits; written as its 11 digits. */
#define BILMEX_CNH_SIZE 12

int32_t IsValidCnh(const char* typed);
char* NormaliseCnh(const char* typed, char* buffer);
char* FormatCnh(const char* typed, char* buffer);

/* ---- Vehicle register (RENAVAM) ---------------------------------------- */

/* 11 digits, the last a check digit; the older numbers of 9 digits (and 10)
 * read with zeros before them. Written as its 11 digits. */
#define BILMEX_RENAVAM_SIZE 12

int32_t IsValidRenavam(const char* typed);
char* NormaliseRenavam(const char* typed, char* buffer);
char* FormatRenavam(const char* typed, char* buffer);

/* ---- Plates ------------------------------------------------------------ */

/* The older plates ABC1234 and the current Mercosul ones ABC1D23, in
 * either case. Normalised as seven capitals and digits; formatted ABC-1234
 * and ABC1D23. PlateLayout tells them apart: BILMEX_PLATE_OLD,
 * BILMEX_PLATE_MERCOSUL, or 0 for a text that is no plate. */
#define BILMEX_PLATE_OLD 1
#define BILMEX_PLATE_MERCOSUL 2
#define BILMEX_PLATE_SIZE 9

int32_t IsValidPlate(const char* typed);
int32_t PlateLayout(const char* typed);
char* NormalisePlate(const char* typed, char* buffer);
char* FormatPlate(const char* typed, char* buffer);
/* The Mercosul form of a plate: an older plate's second digit becomes a
 * letter (0 = A ... 9 = J), ABC1234 giving ABC1C34; a Mercosul plate stays as
 * it is. The empty text for a text that is no plate. */
char* ConvertPlateToMercosul(const char* typed, char* buffer);

/* ---- Court case number (numero unico de processo) ---------------------- */

/* NNNNNNN-DD.AAAA.J.TR.OOOO: the sequence, the check digits (ISO 7064 MOD
 * 97-10), the year, the segment of the judiciary (1 to 9), its court (a code
 * that exists for the segment) and the court's unit. The zeros before the
 * sequence may be left out. Normalised as its 20 digits. */
#define BILMEX_COURT_CASE_SIZE 26

int32_t IsValidCourtCase(const char* typed);
char* NormaliseCourtCase(const char* typed, char* buffer);
char* FormatCourtCase(const char* typed, char* buffer);

/* ---- Phone numbers ----------------------------------------------------- */

/* An area code that exists and a number: a mobile of nine digits starting
 * with 9 or a landline of eight starting with 2 to 5. The country code (+55,
 * 0055, or 55 before twelve or thirteen digits), the long-distance 0 and a
 * carrier code after it are dropped. Normalised as the area code and number
 * (10 or 11 digits); formatted (11) 91234-5678 or (11) 3123-4567. PhoneKind
 * gives BILMEX_PHONE_LANDLINE, BILMEX_PHONE_MOBILE, or 0 when the text is no
 * phone number. */
#define BILMEX_PHONE_LANDLINE 1
#define BILMEX_PHONE_MOBILE 2
#define BILMEX_PHONE_SIZE 16

int32_t IsValidPhone(const char* typed);
int32_t PhoneKind(const char* typed);
char* NormalisePhone(const char* typed, char* buffer);
char* FormatPhone(const char* typed, char* buffer);

/* ---- The state of a postal code ---------------------------------------- */

/* The two-letter code of the state whose range holds the CEP (8 digits, any
 * mask), or the empty text when there are not 8 digits or no state's range
 * holds them. The buffer holds 3 characters. */
char* CepState(const char* typed, char* buffer);

/* ---- Access keys of electronic invoices -------------------------------- */

/* The 44 characters of the access key of an NF-e (model 55), NFC-e (65),
 * CT-e (57) or CT-e OS (67): the state's IBGE code, year and month, the
 * issuer's CNPJ (or its CPF after three zeros), model, series, number,
 * emission type, numeric code and a modulo-11 check digit. Valid when the
 * state code, the month (1 to 12), the model, the number (not 0) and the
 * emission type (not 0) are in range, the issuer's CNPJ or CPF has right
 * check digits and the key's check digit agrees. The first twelve characters
 * of an issuer's CNPJ may be capitals (the alphanumeric CNPJ); they count
 * their code less 48, as in the CNPJ. Formatted in groups of four as the
 * printed invoice shows it. */
#define BILMEX_INVOICE_KEY_SIZE 55
#define BILMEX_ISSUER_CNPJ 1
#define BILMEX_ISSUER_CPF 2

typedef struct InvoiceKeyFields {
    int32_t stateCode;  /* IBGE code of the issuer's state: 35 for Sao Paulo */
    char state[3];      /* its two letters: "SP" */
    int32_t year;       /* 2000 + the key's two digits */
    int32_t month;      /* 1 to 12 */
    int32_t issuerKind; /* BILMEX_ISSUER_CNPJ or BILMEX_ISSUER_CPF */
    char issuer[15];    /* the CNPJ's 14 characters, or the CPF's 11 digits */
    int32_t model;      /* 55, 57, 65 or 67 */
    int32_t series;     /* 0 to 999 */
    int32_t number;     /* 1 to 999999999 */
    int32_t emission;   /* the emission type, 1 to 9 */
    int32_t code;       /* the numeric code, 0 to 99999999 */
    int32_t checkDigit; /* 0 to 9 */
} InvoiceKeyFields;

int32_t IsValidInvoiceKey(const char* typed);
char* NormaliseInvoiceKey(const char* typed, char* buffer);
char* FormatInvoiceKey(const char* typed, char* buffer);
/* 1 with the fields written for a valid key; 0 with every field zero and
 * every text empty otherwise. A null record gives 0. An issuer that is both
 * a valid CNPJ and, after three zeros, a valid CPF is read as the CNPJ. */
int32_t ReadInvoiceKey(const char* typed, InvoiceKeyFields* fields);

BILMEX_END_DECLS

#ifdef _WIN32
#include <windows.h>

BILMEX_BEGIN_DECLS

/* Fields in the manner of CpfField: the control's text (at most 24
 * characters; 12 for a plate) is read, and a valid number written back in
 * its mask with result 1; otherwise the result is 0 and the field is emptied
 * when clearIfInvalid is nonzero, or keeps what was typed. */
int32_t StateRegistrationField(HWND dialog, int32_t control, const char* state, int32_t exemption,
                               int32_t clearIfInvalid);
int32_t PhoneField(HWND dialog, int32_t control, int32_t clearIfInvalid);
int32_t PlateField(HWND dialog, int32_t control, int32_t clearIfInvalid);

BILMEX_END_DECLS
#endif /* _WIN32 */

#endif /* BILMEX_DOCUMENTS_H */
