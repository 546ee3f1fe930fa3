// Access keys of electronic invoices: the check digit, each field in range,
// the issuer's CNPJ or CPF, the alphanumeric CNPJ, and the fields read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"
#include "tests/native/document_cases.h"

namespace {

using namespace bilmex::detail;
using document_cases::Corrupted;
using document_cases::Written;

TEST(InvoiceKey, FieldsInRange)
{
    const struct {
        const char* key;
        bool valid;
        const char* why;
    } cases[] = {
        {"35240111222333000181550010000001231123456780", true, "an NF-e of Sao Paulo"},
        {"13181017921427000125650010000000309887251170", true, "an NFC-e of Amazonas"},
        {"35240111222333000181570010000001231123456788", true, "a CT-e"},
        {"35240111222333000181670010000001231123456780", true, "a CT-e OS"},
        {"35240100012345678909550010000001231123456784", true, "an issuer's CPF"},
        {"35260812ABC34501DE35550010000001231123456780", true, "an alphanumeric CNPJ"},
        {"35260812abc34501de35550010000001231123456780", true, "in small letters"},
        {"34240111222333000181550010000001231123456783", false, "no state has code 34"},
        {"35241311222333000181550010000001231123456780", false, "month 13"},
        {"35240011222333000181550010000001231123456787", false, "month 0"},
        {"35240111222333000181580010000001231123456781", false, "model 58 (MDF-e)"},
        {"35240111222333000181550010000000001123456780", false, "number 0"},
        {"35240111222333000181550010000001230123456782", false, "emission type 0"},
        {"35240111222333000180550010000001231123456789", false, "the CNPJ's check digits"},
        {"3524011122233300018155001000000123112345678", false, "43 digits"},
        {"352401112223330001815500100000012311234567800", false, "45 digits"},
        {"3524011122233300018155001000000123112345678A", false, "a letter for the check digit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.why);
        EXPECT_EQ(IsValidInvoiceKey(c.key), c.valid ? 1 : 0);
    }
    EXPECT_FALSE(
        IsValidInvoiceKeyChars(Corrupted("35240111222333000181550010000001231123456780", 43)));
}

TEST(InvoiceKey, TypedFormsAndMask)
{
    const char* const shown = "3524 0111 2223 3300 0181 5500 1000 0001 2311 2345 6780";
    for (const char* typed : {"35240111222333000181550010000001231123456780",
                              "3524 0111 2223 3300 0181 5500 1000 0001 2311 2345 6780",
                              "NFe35240111222333000181550010000001231123456780",
                              "35-2401-11.222.333/0001-81-55-001-000000123-1-12345678-0"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(
            Written(BILMEX_INVOICE_KEY_SIZE, [&](char* b) { return FormatInvoiceKey(typed, b); }),
            shown);
        EXPECT_EQ(Written(BILMEX_INVOICE_KEY_SIZE,
                          [&](char* b) { return NormaliseInvoiceKey(typed, b); }),
                  "35240111222333000181550010000001231123456780");
    }
}

TEST(InvoiceKey, FieldsAreRead)
{
    InvoiceKeyFields fields;
    ASSERT_EQ(ReadInvoiceKey("13181017921427000125650010000000309887251170", &fields), 1);
    EXPECT_EQ(fields.stateCode, 13);
    EXPECT_STREQ(fields.state, "AM");
    EXPECT_EQ(fields.year, 2018);
    EXPECT_EQ(fields.month, 10);
    EXPECT_EQ(fields.issuerKind, BILMEX_ISSUER_CNPJ);
    EXPECT_STREQ(fields.issuer, "17921427000125");
    EXPECT_EQ(fields.model, 65);
    EXPECT_EQ(fields.series, 1);
    EXPECT_EQ(fields.number, 30);
    EXPECT_EQ(fields.emission, 9);
    EXPECT_EQ(fields.code, 88725117);
    EXPECT_EQ(fields.checkDigit, 0);

    ASSERT_EQ(ReadInvoiceKey("35240100012345678909550010000001231123456784", &fields), 1);
    EXPECT_EQ(fields.issuerKind, BILMEX_ISSUER_CPF);
    EXPECT_STREQ(fields.issuer, "12345678909");

    ASSERT_EQ(ReadInvoiceKey("35260812abc34501de35550010000001231123456780", &fields), 1);
    EXPECT_EQ(fields.issuerKind, BILMEX_ISSUER_CNPJ);
    EXPECT_STREQ(fields.issuer, "12ABC34501DE35");
    EXPECT_EQ(fields.year, 2026);

    // 00.000.000/0001-91 is a valid CNPJ and, after three zeros, a valid CPF.
    ASSERT_EQ(ReadInvoiceKey("35240100000000000191550010000001231123456780", &fields), 1);
    EXPECT_EQ(fields.issuerKind, BILMEX_ISSUER_CNPJ);
}

TEST(InvoiceKey, RefusedKeysLeaveEmptyFields)
{
    InvoiceKeyFields fields;
    std::memset(&fields, 0x5A, sizeof fields);
    EXPECT_EQ(ReadInvoiceKey("35241311222333000181550010000001231123456780", &fields), 0);
    EXPECT_EQ(fields.stateCode, 0);
    EXPECT_STREQ(fields.state, "");
    EXPECT_STREQ(fields.issuer, "");
    EXPECT_EQ(fields.number, 0);
    EXPECT_EQ(ReadInvoiceKey("35240111222333000181550010000001231123456780", nullptr), 0);
    EXPECT_EQ(ReadInvoiceKey(nullptr, &fields), 0);
}

}  // namespace
