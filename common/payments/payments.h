/* Payments: boleto lines and barcodes, Pix keys and Pix codes (BR Code).
 * Each reader takes text from outside (typed, scanned or pasted), judges it
 * byte by byte within a fixed limit and returns a verdict; the results go
 * into records and buffers the caller owns, of the sizes given here. */
#ifndef BILMEX_PAYMENTS_H
#define BILMEX_PAYMENTS_H

#include "../calendar/calendar.h"

BILMEX_BEGIN_DECLS

/* ---- Boletos ----------------------------------------------------------- */

/* Two layouts, told apart by their digits:
 * - BANK, bank collection (boleto bancário): the 44-digit barcode, or the
 *   47-digit digitable line;
 * - COLLECTION, collection by agreement (arrecadação: utility bills,
 *   taxes): the 44-digit barcode starting with 8, or the 48-digit line. */
#define BILMEX_BOLETO_BANK 1
#define BILMEX_BOLETO_COLLECTION 2

/* Results of ReadBoleto. Test for 1, not for nonzero. Checks are made in
 * reading order, and the first that fails is the result: the length and
 * layout, the check digit closing each block of the line (blocks 1 to 3 of
 * a bank line, 1 to 4 of a collection line), the general check digit, then
 * the currency. */
#define BILMEX_BOLETO_VALID 1
/* Not 44, 47 or 48 digits; a character other than the digits, blanks (space,
 * tab, line breaks), "." and "-"; a 48-digit line that does not start with
 * 8; or more than BILMEX_BOLETO_TEXT_LIMIT characters. */
#define BILMEX_BOLETO_NOT_A_LINE 0
#define BILMEX_BOLETO_BLOCK1_CHECK (-1)
#define BILMEX_BOLETO_BLOCK2_CHECK (-2)
#define BILMEX_BOLETO_BLOCK3_CHECK (-3)
#define BILMEX_BOLETO_BLOCK4_CHECK (-4) /* collection lines only */
#define BILMEX_BOLETO_GENERAL_CHECK (-5)
#define BILMEX_BOLETO_CURRENCY (-6) /* bank: a currency code other than 9 (real) */
#define BILMEX_BOLETO_VALUE_ID (-7) /* collection: a value identifier other than 6 to 9 */

/* Typed text longer than this is not a line (the standard groupings take
 * 54 and 55 characters). */
#define BILMEX_BOLETO_TEXT_LIMIT 80

/* How the due-date factor of a bank boleto reads. */
#define BILMEX_DUE_NONE 0           /* factor 0000, or a collection boleto */
#define BILMEX_DUE_DATE 1           /* dueDate holds the date */
#define BILMEX_DUE_OUTSIDE_WINDOW 2 /* no date of the factor in today's window */

#define BILMEX_BOLETO_BARCODE_SIZE 45 /* 44 digits and the terminator */
#define BILMEX_BOLETO_LINE_SIZE 49    /* 47 or 48 digits and the terminator */
#define BILMEX_BOLETO_SHOWN_SIZE 56   /* the standard grouping and the terminator */

/* What a boleto says. After a failed check every field is zero and every
 * text empty, except status and kind (0 when the length told no layout). */
typedef struct BoletoInfo {
    int32_t status; /* the result of ReadBoleto */
    int32_t kind;   /* BILMEX_BOLETO_BANK or BILMEX_BOLETO_COLLECTION */
    /* Bank: the bank's code (0 to 999) and the currency code (9). */
    int32_t bank;
    int32_t currency;
    /* Collection: the segment (1 to 9) and the value identifier (6 to 9). */
    int32_t segment;
    int32_t valueId;
    /* 1 when amountCents is an amount in cents of real: always for a bank
     * boleto (0 there means the payer states the amount), and for a
     * collection boleto with value identifier 6 or 8 (7 and 9 carry a
     * reference quantity instead, which is not read). */
    int32_t hasAmount;
    int64_t amountCents;
    /* Bank: the due-date factor as written (0 to 9999) and how it reads. */
    int32_t factor;
    int32_t due;     /* BILMEX_DUE_NONE, BILMEX_DUE_DATE or BILMEX_DUE_OUTSIDE_WINDOW */
    DateRec dueDate; /* all zero unless due is BILMEX_DUE_DATE */
    char barcode[BILMEX_BOLETO_BARCODE_SIZE]; /* the 44 digits of the barcode */
    char line[BILMEX_BOLETO_LINE_SIZE];       /* the digits of the digitable line */
    /* The line in its standard grouping:
     * bank        "23790.12345 60000.000005 00000.000005 1 10010000012345"
     * collection  "83640000001-1 33120138000-2 81288462711-6 08013618155-1" */
    char shown[BILMEX_BOLETO_SHOWN_SIZE];
} BoletoInfo;

/* Reads a barcode or digitable line from typed text (digits with or without
 * the usual dots, hyphens and blanks) into info, each form converted into
 * the other. today is the date the due-date factor is read against: the
 * factor counts days from 7 October 1997 and starts again at 1000 every
 * 9000 days (1000 on 3 July 2000, 9999 on 21 February 2025, 1000 again on
 * 22 February 2025); of the dates a factor can mean, the one from 3000 days
 * before today to 5500 days after it is taken (FEBRABAN's window for
 * boletos the bank network accepts). today lies in 1901 to 2099, and so
 * does a due date read, the years in which the library's calendar is the
 * civil one; otherwise the factor reads BILMEX_DUE_OUTSIDE_WINDOW. typed
 * and info must not be null; the result is also written to info->status. */
int32_t ReadBoleto(const char* typed, DateRec today, BoletoInfo* info);

/* ---- Pix keys ---------------------------------------------------------- */

/* The kinds of Pix key. */
#define BILMEX_PIX_NOT_A_KEY 0
#define BILMEX_PIX_CPF 1    /* 11 digits with valid check digits */
#define BILMEX_PIX_CNPJ 2   /* 14 characters: numeric, or alphanumeric with capitals */
#define BILMEX_PIX_PHONE 3  /* "+55", the area code, the 9-digit mobile number */
#define BILMEX_PIX_EMAIL 4  /* lower case, at most 77 characters */
#define BILMEX_PIX_RANDOM 5 /* a UUID in lower case, 8-4-4-4-12 hexadecimal digits */

/* A buffer of this size holds every key in its stored form (an e-mail key
 * of 77 characters, the longest), with the terminator. */
#define BILMEX_PIX_KEY_SIZE 78
/* Typed keys longer than this are not keys. */
#define BILMEX_PIX_KEY_TEXT_LIMIT 120

/* Tells the kind of the key in typed text and writes its stored form into
 * key (BILMEX_PIX_KEY_SIZE characters), or the empty text when it is not a
 * key. Blanks around the text are dropped. The text is read as:
 * - an e-mail address when it holds "@": the Pix rules' characters, letters
 *   folded to lower case;
 * - a phone number when it starts with "+": "+55", one of Anatel's 67
 *   area codes, and a mobile number of 9 digits starting with 9, with
 *   blanks, "(", ")", "-" and "." between them dropped;
 * - a random key when it has the shape of a UUID, in either case;
 * - otherwise a CPF (11 digits) or CNPJ (14 characters, the alphanumeric
 *   form included), with ".", "-", "/" and blanks between them dropped.
 * Eleven digits are always a CPF, never a phone number: a phone key always
 * carries "+55". typed and key must not be null. */
int32_t NormalisePixKey(const char* typed, char* key);

/* ---- Pix codes (BR Code) ----------------------------------------------- */

/* Results of WritePixCode and ReadPixCode. Test for 1, not for nonzero. */
#define BILMEX_PIX_OK 1
/* More than BILMEX_PIX_CODE_LIMIT characters once the blanks around the
 * payload are dropped, or more than twice that with them. */
#define BILMEX_PIX_TOO_LONG (-1)
#define BILMEX_PIX_BAD_CHARACTER (-2) /* a control character (codes 0 to 31 and 127) */
#define BILMEX_PIX_MALFORMED                                                                  \
    (-3)                                /* an id or length not of two digits, a length of 00, \
                                           an id twice, 00 not first or 63 not last */
#define BILMEX_PIX_LENGTH_PAST_END (-4) /* a field runs past the end of its payload or template */
#define BILMEX_PIX_BAD_CRC (-5)         /* the CRC is not the payload's */
#define BILMEX_PIX_MISSING_FIELD (-6)   /* a mandatory field is not there */
#define BILMEX_PIX_BAD_FIELD (-7)       /* a field's value breaks its rule */
#define BILMEX_PIX_BAD_KEY (-8)         /* not a Pix key, or not in its stored form */
#define BILMEX_PIX_BAD_NAME (-9)        /* empty, too long, or a character it may not hold */
#define BILMEX_PIX_BAD_CITY (-10)       /* the same */
#define BILMEX_PIX_BAD_AMOUNT (-11)     /* negative, too large, or not an amount */
#define BILMEX_PIX_BAD_TXID (-12)       /* not "***" nor 1 to 25 of A-Z, a-z, 0-9 */

/* A payload longer than this is refused, the limit of the EMV QR format. */
#define BILMEX_PIX_CODE_LIMIT 512
/* A buffer of this size holds every payload WritePixCode writes. */
#define BILMEX_PIX_CODE_SIZE 256
#define BILMEX_PIX_NAME_SIZE 26  /* 25 characters and the terminator */
#define BILMEX_PIX_CITY_SIZE 16  /* 15 characters and the terminator */
#define BILMEX_PIX_TXID_SIZE 26  /* 25 characters and the terminator */
#define BILMEX_PIX_TEXT_SIZE 100 /* a field of up to 99 characters and the terminator */

/* Writes the static payload of a Pix code ("copia e cola", the text of its
 * QR picture) into code (BILMEX_PIX_CODE_SIZE characters):
 *   00 "01" | 26 [00 "br.gov.bcb.pix" | 01 key] | 52 "0000" | 53 "986" |
 *   54 amount | 58 "BR" | 59 name | 60 city | 62 [05 txid] | 63 CRC
 * - key: typed as NormalisePixKey takes it; written in its stored form;
 * - name and city (Windows-1252): blanks around them dropped, accents
 *   folded (FoldText), then cut to 25 and 15 characters; after folding they
 *   may hold only codes 32 to 126, and must not be empty;
 * - amountCents: 0 for none (the payer types it), else 1 to 999999999999,
 *   written with two decimals after a "." ("1234.50");
 * - txid: null or empty for "***" (none), else 1 to 25 of A-Z, a-z, 0-9;
 * - the CRC: CRC-16/CCITT (polynomial 0x1021, initial value 0xFFFF) over
 *   the payload up to and including "6304", as four capital hexadecimal
 *   digits.
 * On any error code is the empty text. code must not be null; a null text
 * counts as the empty one. */
int32_t WritePixCode(const char* key, const char* name, const char* city, int64_t amountCents,
                     const char* txid, char* code);

/* What a Pix code says. After a fault, status, fault and faultSub tell it,
 * and the rest is zero and empty. */
typedef struct PixCodeInfo {
    int32_t status; /* the result of ReadPixCode */
    /* The field at fault: its id (0 to 99) and, inside a template (26 to 51,
     * 62), the id of its part; -1 when there is none to name. */
    int32_t fault;
    int32_t faultSub;
    int32_t dynamic;    /* 1: a location (url) is read for the payment, not a key */
    int32_t initiation; /* field 01: 11 reusable, 12 single use, 0 when absent */
    int32_t keyKind;    /* static: the key's kind (BILMEX_PIX_CPF ...) */
    int32_t hasAmount;  /* 1 when field 54 is there */
    int64_t amountCents;
    char key[BILMEX_PIX_KEY_SIZE];          /* static: the key */
    char url[BILMEX_PIX_TEXT_SIZE];         /* dynamic: the location, without "https://" */
    char description[BILMEX_PIX_TEXT_SIZE]; /* the receiver's text for the payer, if any */
    char category[5];                       /* the merchant category code */
    char name[BILMEX_PIX_NAME_SIZE];
    char city[BILMEX_PIX_CITY_SIZE];
    char txid[BILMEX_PIX_TXID_SIZE]; /* "***" when none */
} PixCodeInfo;

/* Reads a static or dynamic payload into info. Blanks around it are
 * dropped; then every byte is judged before anything is copied, and the
 * checks come in this order: the length and the characters; the
 * tag-length-value structure (each id and length two digits, every field
 * inside the payload, 00 first and 63 last); the CRC; then the fields in
 * the order of their ids, each against its rule: 00 "01"; 01 "11" or "12";
 * one template of 26 to 51 with the domain "br.gov.bcb.pix" (in any case)
 * and either a key in its stored form (01) or a location (25) of at most
 * 77 characters; 52 four digits; 53 "986"; 54, when there, an amount of
 * digits with up to two decimals after "."; 58 "BR"; 59 a name of at most
 * 25 characters; 60 a city of at most 15; 62 with 05, the txid ("***" or
 * 1 to 25 of A-Z, a-z, 0-9). Fields of other ids are passed over. payload
 * and info must not be null; the result is also written to info->status. */
int32_t ReadPixCode(const char* payload, PixCodeInfo* info);

BILMEX_END_DECLS

#ifdef _WIN32
#include <windows.h>

BILMEX_BEGIN_DECLS

/* Dialog fields (the control of identifier control in the dialog window
 * dialog), read up to BILMEX_BOLETO_TEXT_LIMIT and BILMEX_PIX_KEY_TEXT_LIMIT
 * characters; a longer text is refused.
 *
 * BoletoField: a typed or scanned barcode or digitable line; a valid one is
 * written back as the digitable line in its standard grouping. One that
 * fails is emptied when clearIfInvalid is not 0, else left as typed. The
 * due date is read against today's local date. info, when not null,
 * receives the reading. The result is ReadBoleto's. */
int32_t BoletoField(HWND dialog, int32_t control, int32_t clearIfInvalid, BoletoInfo* info);

/* PixKeyField: a Pix key is written back in its stored form; text that is
 * not a key is emptied when clearIfInvalid is not 0, else left as typed.
 * The result is the key's kind, BILMEX_PIX_NOT_A_KEY (0) for none. */
int32_t PixKeyField(HWND dialog, int32_t control, int32_t clearIfInvalid);

BILMEX_END_DECLS
#endif /* _WIN32 */

#endif /* BILMEX_PAYMENTS_H */
