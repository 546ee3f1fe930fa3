// Pix keys of every kind, and Pix codes: the static payload written field by
// field, read back, and every fault of an outside payload named.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "common/payments/detail/payments.h"

namespace {

using namespace bilmex::detail;

TEST(PixKey, EachKindInItsStoredForm)
{
    const std::string label63(63, 'a');
    const std::string email77 = std::string(65, 'x') + "@example.com";
    const struct {
        std::string typed;
        int kind;
        std::string stored;
    } cases[] = {
        {"123.456.789-09", BILMEX_PIX_CPF, "12345678909"},
        {" 12345678909\t", BILMEX_PIX_CPF, "12345678909"},
        {"123 456 789 09", BILMEX_PIX_CPF, "12345678909"},
        // Eleven digits are a CPF, never a phone number without "+55".
        {"51998259765", BILMEX_PIX_CPF, "51998259765"},
        {"(51) 99825-9765", BILMEX_PIX_NOT_A_KEY, ""},
        {"11987654321", BILMEX_PIX_NOT_A_KEY, ""},
        {"12345678900", BILMEX_PIX_NOT_A_KEY, ""},
        {"11.222.333/0001-81", BILMEX_PIX_CNPJ, "11222333000181"},
        {"11222333000181", BILMEX_PIX_CNPJ, "11222333000181"},
        {"12.ABC.345/01DE-35", BILMEX_PIX_CNPJ, "12ABC34501DE35"},
        {"12.abc.345/01de-35", BILMEX_PIX_CNPJ, "12ABC34501DE35"},
        {"11222333000180", BILMEX_PIX_NOT_A_KEY, ""},
        {"123.456.789-09x", BILMEX_PIX_NOT_A_KEY, ""},
        {"123.456.789_09", BILMEX_PIX_NOT_A_KEY, ""},
        {"+5511987654321", BILMEX_PIX_PHONE, "+5511987654321"},
        {"+55 (11) 98765-4321", BILMEX_PIX_PHONE, "+5511987654321"},
        {" +55 51 99825.9765 ", BILMEX_PIX_PHONE, "+5551998259765"},
        {"+5511887654321", BILMEX_PIX_NOT_A_KEY, ""},  // a landline
        {"+5501987654321", BILMEX_PIX_NOT_A_KEY, ""},  // no area code has a 0
        {"+5510987654321", BILMEX_PIX_NOT_A_KEY, ""},
        // Area codes outside Anatel's plan, and both ends of it.
        {"+5552987654321", BILMEX_PIX_NOT_A_KEY, ""},
        {"+5556987654321", BILMEX_PIX_NOT_A_KEY, ""},
        {"+5520987654321", BILMEX_PIX_NOT_A_KEY, ""},
        {"+5599987654321", BILMEX_PIX_PHONE, "+5599987654321"},
        {"+5579987654321", BILMEX_PIX_PHONE, "+5579987654321"},
        {"+5411987654321", BILMEX_PIX_NOT_A_KEY, ""},   // not Brazil
        {"+551198765432", BILMEX_PIX_NOT_A_KEY, ""},    // a digit short
        {"+55119876543210", BILMEX_PIX_NOT_A_KEY, ""},  // a digit more
        {"+55 11 98765-4321 r", BILMEX_PIX_NOT_A_KEY, ""},
        {"+", BILMEX_PIX_NOT_A_KEY, ""},
        {"Fulano@Example.COM ", BILMEX_PIX_EMAIL, "fulano@example.com"},
        {"a.b+c_d@sub-1.example.com.br", BILMEX_PIX_EMAIL, "a.b+c_d@sub-1.example.com.br"},
        {"x!#$%&'*/=?^`{|}~-@host", BILMEX_PIX_EMAIL, "x!#$%&'*/=?^`{|}~-@host"},
        {"a@" + label63 + ".com", BILMEX_PIX_EMAIL, "a@" + label63 + ".com"},
        {"a@" + label63 + "a.com", BILMEX_PIX_NOT_A_KEY, ""},
        {email77.substr(1), BILMEX_PIX_EMAIL, email77.substr(1)},
        {email77 + "x", BILMEX_PIX_NOT_A_KEY, ""},
        {"@example.com", BILMEX_PIX_NOT_A_KEY, ""},
        {"fulano@", BILMEX_PIX_NOT_A_KEY, ""},
        {"fulano@-example.com", BILMEX_PIX_NOT_A_KEY, ""},
        {"fulano@example-.com", BILMEX_PIX_NOT_A_KEY, ""},
        {"fulano@example..com", BILMEX_PIX_NOT_A_KEY, ""},
        {"fulano@example.com.", BILMEX_PIX_NOT_A_KEY, ""},
        {"fulano@@example.com", BILMEX_PIX_NOT_A_KEY, ""},
        {"ful ano@example.com", BILMEX_PIX_NOT_A_KEY, ""},
        {"fulano@exa_mple.com", BILMEX_PIX_NOT_A_KEY, ""},
        {"jo\xE3o@example.com", BILMEX_PIX_NOT_A_KEY, ""},
        {"71C7D9BE-4B85-4E43-9F1C-1F3B8B4E9A2D", BILMEX_PIX_RANDOM,
         "71c7d9be-4b85-4e43-9f1c-1f3b8b4e9a2d"},
        {"123e4567-e12b-12d1-a456-426655440000", BILMEX_PIX_RANDOM,
         "123e4567-e12b-12d1-a456-426655440000"},
        {"123e4567e12b12d1a456426655440000", BILMEX_PIX_NOT_A_KEY, ""},
        {"123e4567-e12b-12d1-a456-42665544000g", BILMEX_PIX_NOT_A_KEY, ""},
        {"123e4567-e12b12d1-a456--426655440000", BILMEX_PIX_NOT_A_KEY, ""},
        {"", BILMEX_PIX_NOT_A_KEY, ""},
        {" \t\r\n", BILMEX_PIX_NOT_A_KEY, ""},
        {"not a key", BILMEX_PIX_NOT_A_KEY, ""},
        {std::string(BILMEX_PIX_KEY_TEXT_LIMIT - 11, ' ') + "12345678909", BILMEX_PIX_CPF,
         "12345678909"},
        {std::string(BILMEX_PIX_KEY_TEXT_LIMIT - 10, ' ') + "12345678909", BILMEX_PIX_NOT_A_KEY,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const PixKey key = NormalisePixKeyText(c.typed);
        EXPECT_EQ(key.kind, c.kind);
        EXPECT_EQ(key.text.view(), c.stored);
    }
}

TEST(PixKey, CallerBufferHoldsTheLongestKey)
{
    const std::string email = std::string(65, 'a') + "@example.com";
    ASSERT_EQ(email.size(), BILMEX_PIX_KEY_SIZE - 1u);
    const struct {
        std::string typed;
        int kind;
        std::string stored;
    } cases[] = {
        {email, BILMEX_PIX_EMAIL, email},
        {"nothing", BILMEX_PIX_NOT_A_KEY, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::array<char, BILMEX_PIX_KEY_SIZE> key;
        key.fill('#');
        EXPECT_EQ(NormalisePixKey(c.typed.c_str(), key.data()), c.kind);
        EXPECT_EQ(std::string(key.data()), c.stored);
    }
}

TEST(PixKeyField, WritesTheStoredFormOrEmptiesOrKeeps)
{
    const struct {
        const char* typed;
        bool clearIfInvalid;
        int kind;
        std::optional<std::string> write;
    } cases[] = {
        {"+55 (11) 98765-4321", false, BILMEX_PIX_PHONE, "+5511987654321"},
        {"123.456.789-09", true, BILMEX_PIX_CPF, "12345678909"},
        {"123.456.789-00", true, BILMEX_PIX_NOT_A_KEY, ""},
        {"123.456.789-00", false, BILMEX_PIX_NOT_A_KEY, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const PixKeyEdit edit = EditPixKeyField(c.typed, c.clearIfInvalid);
        EXPECT_EQ(edit.kind, c.kind);
        ASSERT_EQ(edit.write.has_value(), c.write.has_value());
        if (c.write) {
            EXPECT_EQ(edit.write->view(), *c.write);
        }
    }
}

// ---- CRC-16/CCITT ----------------------------------------------------------

// The register shifted one bit at a time: the plain form of the rule.
std::uint16_t BitwiseCrc(std::string_view bytes)
{
    unsigned crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << 8;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1;
        crc &= 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc);
}

TEST(Crc16Ccitt, MatchesTheCheckValueAndTheBitwiseRule)
{
    const struct {
        std::string bytes;
        std::uint16_t crc;
    } cases[] = {
        {"", 0xFFFF},
        {"123456789", 0x29B1},  // the catalogue's check value of CRC-16/CCITT-FALSE
        {"A", 0xB915},
        {std::string(1, '\0'), 0xE1F0},
        {"\xFF\x80\x7F", BitwiseCrc("\xFF\x80\x7F")},
        // Banco Central's example payload up to its "6304".
        {"00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802"
         "BR5913Fulano de Tal6008BRASILIA62070503***6304",
         0x1D3D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Crc16Ccitt(c.bytes), c.crc);
        EXPECT_EQ(BitwiseCrc(c.bytes), c.crc);
    }
}

// ---- Writing -------------------------------------------------------------------

std::string Field(const char* id, const std::string& value)
{
    char length[3];
    std::snprintf(length, sizeof length, "%02zu", value.size());
    return id + std::string(length) + value;
}

// A payload closed by "6304" and the CRC the bitwise rule gives.
std::string WithCrc(const std::string& body)
{
    char crc[5];
    std::snprintf(crc, sizeof crc, "%04X", BitwiseCrc(body + "6304"));
    return body + "6304" + crc;
}

std::string StaticBody(const std::string& key, const std::string& amount, const std::string& name,
                       const std::string& city, const std::string& txid)
{
    return Field("00", "01") + Field("26", Field("00", "br.gov.bcb.pix") + Field("01", key)) +
           Field("52", "0000") + Field("53", "986") + (amount.empty() ? "" : Field("54", amount)) +
           Field("58", "BR") + Field("59", name) + Field("60", city) +
           Field("62", Field("05", txid));
}

// The same payload with its CRC's letters in lower case.
std::string LowerCrc(std::string payload)
{
    for (std::size_t i = payload.size() - 4; i < payload.size(); ++i)
        payload[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(payload[i])));
    return payload;
}

const char kBcbExample[] =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
    "5913Fulano de Tal6008BRASILIA62070503***63041D3D";

// The largest of each field: 99 characters in the account template. (The
// requests hold views, so their texts live here.)
const std::string kEmail77 = std::string(65, 'a') + "@example.com";
const std::string kName25(25, 'N');
const std::string kCity15(15, 'C');
const std::string kTxid25(25, 't');

TEST(WritePixCode, LaysOutTheStaticPayload)
{
    const struct {
        PixCodeRequest request;
        std::string code;
    } cases[] = {
        // Banco Central's own example, byte for byte.
        {{"123e4567-e12b-12d1-a456-426655440000", "Fulano de Tal", "BRASILIA", 0, ""}, kBcbExample},
        // The key in its stored form, accents folded, an amount.
        {{"123.456.789-09", "Fulano de Tal", "Bras\xEDlia", 12345, ""},
         WithCrc(StaticBody("12345678909", "123.45", "Fulano de Tal", "Brasilia", "***"))},
        {{"+55 (11) 98765-4321", "Jos\xE9 A\xE7\xE3o", "S\xC3O PAULO", 1, "ABC123"},
         WithCrc(StaticBody("+5511987654321", "0.01", "Jose Acao", "SAO PAULO", "ABC123"))},
        // Names and cities cut to 25 and 15 characters, blanks around them
        // dropped before and after the cut.
        {{"11222333000181", "  Padaria e Confeitaria Sao Jose Ltda", " S\xE3o Jos\xE9 dos Campos ",
          100, "***"},
         WithCrc(StaticBody("11222333000181", "1.00", "Padaria e Confeitaria Sao",
                            "Sao Jose dos Ca", "***"))},
        {{"11222333000181", "Padaria e Confeitaria Sa Jose", "Rio de Janeiro  X", 100, ""},
         WithCrc(StaticBody("11222333000181", "1.00", "Padaria e Confeitaria Sa", "Rio de Janeiro",
                            "***"))},
        {{kEmail77, kName25, kCity15, 999'999'999'999, kTxid25},
         WithCrc(StaticBody(kEmail77, "9999999999.99", kName25, kCity15, kTxid25))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const PixCodeWriting writing = WritePixPayload(c.request);
        EXPECT_EQ(writing.status, BILMEX_PIX_OK);
        EXPECT_EQ(writing.code.view(), c.code);
        EXPECT_LT(writing.code.size(), std::size_t{BILMEX_PIX_CODE_SIZE});
    }
}

TEST(WritePixCode, RefusesWhatThePayloadCannotHold)
{
    const struct {
        PixCodeRequest request;
        int status;
    } cases[] = {
        {{"not a key", "Fulano", "Recife", 0, ""}, BILMEX_PIX_BAD_KEY},
        {{"(11) 98765-4321", "Fulano", "Recife", 0, ""}, BILMEX_PIX_BAD_KEY},
        {{"12345678909", "", "Recife", 0, ""}, BILMEX_PIX_BAD_NAME},
        {{"12345678909", "   ", "Recife", 0, ""}, BILMEX_PIX_BAD_NAME},
        {{"12345678909", "Mu\xF1oz", "Recife", 0, ""}, BILMEX_PIX_BAD_NAME},  // no fold for ñ
        {{"12345678909", "Tab\there", "Recife", 0, ""}, BILMEX_PIX_BAD_NAME},
        {{"12345678909", "Fulano", "", 0, ""}, BILMEX_PIX_BAD_CITY},
        {{"12345678909", "Fulano", "Bra\x7Fsilia", 0, ""}, BILMEX_PIX_BAD_CITY},
        {{"12345678909", "Fulano", "Recife", -1, ""}, BILMEX_PIX_BAD_AMOUNT},
        {{"12345678909", "Fulano", "Recife", 1'000'000'000'000, ""}, BILMEX_PIX_BAD_AMOUNT},
        {{"12345678909", "Fulano", "Recife", INT64_MIN, ""}, BILMEX_PIX_BAD_AMOUNT},
        {{"12345678909", "Fulano", "Recife", 0, std::string(26, 't')}, BILMEX_PIX_BAD_TXID},
        {{"12345678909", "Fulano", "Recife", 0, "pedido-12"}, BILMEX_PIX_BAD_TXID},
        {{"12345678909", "Fulano", "Recife", 0, "**"}, BILMEX_PIX_BAD_TXID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.request.name) + " " + std::string(c.request.city));
        const PixCodeWriting writing = WritePixPayload(c.request);
        EXPECT_EQ(writing.status, c.status);
        EXPECT_TRUE(writing.code.empty());
    }
}

TEST(WritePixCode, CallerBufferIsEmptyAfterAnError)
{
    std::array<char, BILMEX_PIX_CODE_SIZE> code;
    code.fill('#');
    EXPECT_EQ(WritePixCode("123e4567-e12b-12d1-a456-426655440000", "Fulano de Tal", "BRASILIA", 0,
                           nullptr, code.data()),
              BILMEX_PIX_OK);
    EXPECT_STREQ(code.data(), kBcbExample);
    code.fill('#');
    EXPECT_EQ(WritePixCode("nothing", "Fulano", "Recife", 0, nullptr, code.data()),
              BILMEX_PIX_BAD_KEY);
    EXPECT_STREQ(code.data(), "");
    // A null text is the empty one.
    code.fill('#');
    EXPECT_EQ(WritePixCode(nullptr, "Fulano", "Recife", 0, nullptr, code.data()),
              BILMEX_PIX_BAD_KEY);
    EXPECT_STREQ(code.data(), "");
    EXPECT_EQ(WritePixCode("12345678909", "Fulano", nullptr, 0, nullptr, code.data()),
              BILMEX_PIX_BAD_CITY);
}

// ---- Reading -----------------------------------------------------------------------

TEST(ReadPixCode, ReadsStaticAndDynamicPayloads)
{
    const struct {
        std::string payload;
        int dynamic, initiation, keyKind;
        const char* key;
        const char* url;
        const char* description;
        bool hasAmount;
        std::int64_t amountCents;
        const char* name;
        const char* city;
        const char* txid;
    } cases[] = {
        {kBcbExample, 0, 0, BILMEX_PIX_RANDOM, "123e4567-e12b-12d1-a456-426655440000", "", "",
         false, 0, "Fulano de Tal", "BRASILIA", "***"},
        // pix-utils' documented example, with a description and an amount.
        {"00020126650014br.gov.bcb.pix0119nubank@thalesog.com0220Gerado por Pix-Utils5204000053039"
         "8654041.005802BR5914Thales Ogliari6015SAO MIGUEL DO O62070503***6304059A",
         0, 0, BILMEX_PIX_EMAIL, "nubank@thalesog.com", "", "Gerado por Pix-Utils", true, 100,
         "Thales Ogliari", "SAO MIGUEL DO O", "***"},
        // A dynamic payload for single use, as a bank writes it.
        {"00020101021226820014br.gov.bcb.pix2560pix.stone.com.br/pix/v2/b411f5c8-e97f-4a18-af0e-fc"
         "66491748d7520400005303986540510.005802BR5925DIOGO DA SILVA SANTOS LTD6014RIO DE JANEIRO6"
         "22905251e3afd7926983f8ffe086cdc16304FF60",
         1, 12, 0, "", "pix.stone.com.br/pix/v2/b411f5c8-e97f-4a18-af0e-fc66491748d7", "", true,
         1000, "DIOGO DA SILVA SANTOS LTD", "RIO DE JANEIRO", "1e3afd7926983f8ffe086cdc1"},
        // Pasted with blanks around it; the domain in capitals; a lower-case
        // CRC; another scheme's template, a language template and an
        // unreserved one passed over; an amount of zero.
        {std::string(" \r\n") + kBcbExample + "\n", 0, 0, BILMEX_PIX_RANDOM,
         "123e4567-e12b-12d1-a456-426655440000", "", "", false, 0, "Fulano de Tal", "BRASILIA",
         "***"},
        {LowerCrc(WithCrc(Field("00", "01") +
                          Field("26", Field("00", "BR.GOV.BCB.PIX") + Field("01", "12345678909")) +
                          Field("52", "0000") + Field("53", "986") + Field("58", "BR") +
                          Field("59", "Fulano") + Field("60", "Recife") +
                          Field("62", Field("05", "***")))),
         0, 0, BILMEX_PIX_CPF, "12345678909", "", "", false, 0, "Fulano", "Recife", "***"},
        {WithCrc(Field("00", "01") + Field("01", "11") +
                 Field("26", Field("00", "br.gov.bcb.pix") + Field("01", "12345678909")) +
                 Field("27", Field("00", "com.example.other") + Field("01", "x")) +
                 Field("52", "5812") + Field("53", "986") + Field("54", "0") + Field("58", "BR") +
                 Field("59", "Fulano") + Field("60", "Recife") +
                 Field("62", Field("05", "PEDIDO9")) +
                 Field("64", Field("00", "PT") + Field("01", "Jo\xE3o")) + Field("80", "x")),
         0, 11, BILMEX_PIX_CPF, "12345678909", "", "", true, 0, "Fulano", "Recife", "PEDIDO9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        const PixCodeInfo info = ReadPixPayload(c.payload);
        ASSERT_EQ(info.status, BILMEX_PIX_OK) << info.fault << "/" << info.faultSub;
        EXPECT_EQ(info.fault, -1);
        EXPECT_EQ(info.faultSub, -1);
        EXPECT_EQ(info.dynamic, c.dynamic);
        EXPECT_EQ(info.initiation, c.initiation);
        EXPECT_EQ(info.keyKind, c.keyKind);
        EXPECT_STREQ(info.key, c.key);
        EXPECT_STREQ(info.url, c.url);
        EXPECT_STREQ(info.description, c.description);
        EXPECT_EQ(info.hasAmount != 0, c.hasAmount);
        EXPECT_EQ(info.amountCents, c.amountCents);
        EXPECT_STREQ(info.name, c.name);
        EXPECT_STREQ(info.city, c.city);
        EXPECT_STREQ(info.txid, c.txid);
    }
}

TEST(ReadPixCode, ReadsBackWhatItWrites)
{
    const PixCodeRequest requests[] = {
        {"+5511987654321", "Jos\xE9", "Natal", 0, ""},
        {kEmail77, kName25, kCity15, 999'999'999'999, kTxid25},
        {"12ABC34501DE35", "Loja", "Cuiab\xE1", 5, "X"},
    };
    for (const PixCodeRequest& request : requests) {
        const PixCodeWriting writing = WritePixPayload(request);
        SCOPED_TRACE(writing.code.view());
        ASSERT_EQ(writing.status, BILMEX_PIX_OK);
        const PixCodeInfo info = ReadPixPayload(writing.code.view());
        ASSERT_EQ(info.status, BILMEX_PIX_OK);
        EXPECT_EQ(info.key, NormalisePixKeyText(request.key).text.view());
        EXPECT_EQ(info.hasAmount != 0, request.amountCents != 0);
        EXPECT_EQ(info.amountCents, request.amountCents);
        EXPECT_STREQ(info.category, "0000");
        EXPECT_EQ(info.txid, request.txid.empty() ? "***" : request.txid);
    }
}

// Each fault of an outside payload, with the field it names. Every payload
// but those whose CRC is the fault carries its right CRC.
TEST(ReadPixCode, NamesEachFault)
{
    const std::string key = Field("26", Field("00", "br.gov.bcb.pix") + Field("01", "12345678909"));
    const std::string head = Field("00", "01") + key + Field("52", "0000") + Field("53", "986");
    const std::string tail = Field("58", "BR") + Field("59", "Fulano") + Field("60", "Recife");
    const std::string txid = Field("62", Field("05", "***"));
    const std::string good = WithCrc(head + tail + txid);
    std::string badCrc = good;
    badCrc.back() = badCrc.back() == '0' ? '1' : '0';
    const struct {
        std::string payload;
        int status, fault, faultSub;
    } cases[] = {
        {std::string(BILMEX_PIX_CODE_LIMIT + 1, '0'), BILMEX_PIX_TOO_LONG, -1, -1},
        {good.substr(0, 20) + "\n" + good.substr(20), BILMEX_PIX_BAD_CHARACTER, -1, -1},
        {good.substr(0, 20) + "\x7F" + good.substr(21), BILMEX_PIX_BAD_CHARACTER, -1, -1},
        {good.substr(0, 20) + std::string(1, '\0') + good.substr(21), BILMEX_PIX_BAD_CHARACTER, -1,
         -1},
        // The structure.
        {"", BILMEX_PIX_MISSING_FIELD, 0, -1},
        {"0A0201" + good.substr(6), BILMEX_PIX_MALFORMED, -1, -1},
        {"00x201" + good.substr(6), BILMEX_PIX_MALFORMED, 0, -1},
        {WithCrc(Field("00", "01") + "5200" + tail + txid), BILMEX_PIX_MALFORMED, 52, -1},
        {WithCrc(head + tail + Field("59", "Outro") + txid), BILMEX_PIX_MALFORMED, 59, -1},
        {WithCrc(head + tail + txid) + Field("80", "x"), BILMEX_PIX_MALFORMED, 63, -1},
        {WithCrc(Field("52", "0000") + head.substr(0, 6) + key + Field("53", "986") + tail + txid),
         BILMEX_PIX_MALFORMED, 0, -1},
        {good.substr(0, good.size() - 1), BILMEX_PIX_LENGTH_PAST_END, 63, -1},
        {good.substr(0, good.size() - 6), BILMEX_PIX_LENGTH_PAST_END, 63, -1},
        {good.substr(0, good.size() - 7), BILMEX_PIX_LENGTH_PAST_END, -1, -1},
        {head.substr(0, 10), BILMEX_PIX_LENGTH_PAST_END, 26, -1},
        {"00020126990014br.gov.bcb.pix", BILMEX_PIX_LENGTH_PAST_END, 26, -1},
        {WithCrc(Field("00", "01") + Field("26", Field("00", "br.gov.bcb.pix") + "0120123") +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_LENGTH_PAST_END, 26, 1},
        {WithCrc(head + tail + Field("62", "05")), BILMEX_PIX_LENGTH_PAST_END, 62, 5},
        {WithCrc(head + tail + Field("62", "0500")), BILMEX_PIX_MALFORMED, 62, 5},
        // The CRC.
        {badCrc, BILMEX_PIX_BAD_CRC, 63, -1},
        {head + tail + txid + "6304ZZZZ", BILMEX_PIX_BAD_CRC, 63, -1},
        {head + tail + txid + Field("63", "1D3D0"), BILMEX_PIX_BAD_CRC, 63, -1},
        {head + tail + txid, BILMEX_PIX_MISSING_FIELD, 63, -1},
        // Each field against its rule, missing mandatory ones first in id order.
        {WithCrc(key + Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_MISSING_FIELD, 0, -1},
        {WithCrc(Field("00", "02") + key + Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_FIELD, 0, -1},
        {WithCrc(Field("00", "01") + Field("01", "13") + key + Field("52", "0000") +
                 Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_FIELD, 1, -1},
        {WithCrc(Field("00", "01") + Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_MISSING_FIELD, 26, -1},
        {WithCrc(Field("00", "01") +
                 Field("26", Field("00", "com.example") + Field("01", "12345678909")) +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_MISSING_FIELD, 26, -1},
        {WithCrc(Field("00", "01") + Field("26", Field("00", "br.gov.bcb.pix")) +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_MISSING_FIELD, 26, 1},
        {WithCrc(Field("00", "01") +
                 Field("26", Field("00", "br.gov.bcb.pix") + Field("01", "12345678909") +
                                 Field("25", "pix.example.com/v2/1")) +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_FIELD, 26, 25},
        {WithCrc(Field("00", "01") + key +
                 Field("27", Field("00", "BR.GOV.BCB.PIX") + Field("01", "12345678909")) +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_FIELD, 27, 0},
        {WithCrc(Field("00", "01") + key + Field("30", "0004abc") + Field("52", "0000") +
                 Field("53", "986") + tail + txid),
         BILMEX_PIX_LENGTH_PAST_END, 30, 0},
        {WithCrc(Field("00", "01") +
                 Field("26", Field("00", "br.gov.bcb.pix") + Field("01", "123.456.789-09")) +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_KEY, 26, 1},
        {WithCrc(Field("00", "01") +
                 Field("26", Field("00", "br.gov.bcb.pix") + Field("01", "Fulano@Example.com")) +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_KEY, 26, 1},
        {WithCrc(Field("00", "01") +
                 Field("26", Field("00", "br.gov.bcb.pix") + Field("01", "12345678900")) +
                 Field("52", "0000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_KEY, 26, 1},
        {WithCrc(Field("00", "01") + key + Field("53", "986") + tail + txid),
         BILMEX_PIX_MISSING_FIELD, 52, -1},
        {WithCrc(Field("00", "01") + key + Field("52", "00A0") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_FIELD, 52, -1},
        {WithCrc(Field("00", "01") + key + Field("52", "00000") + Field("53", "986") + tail + txid),
         BILMEX_PIX_BAD_FIELD, 52, -1},
        {WithCrc(Field("00", "01") + key + Field("52", "0000") + tail + txid),
         BILMEX_PIX_MISSING_FIELD, 53, -1},
        {WithCrc(Field("00", "01") + key + Field("52", "0000") + Field("53", "840") + tail + txid),
         BILMEX_PIX_BAD_FIELD, 53, -1},
        {WithCrc(head + Field("54", "1.234") + tail + txid), BILMEX_PIX_BAD_AMOUNT, 54, -1},
        {WithCrc(head + Field("54", "1,00") + tail + txid), BILMEX_PIX_BAD_AMOUNT, 54, -1},
        {WithCrc(head + Field("54", ".50") + tail + txid), BILMEX_PIX_BAD_AMOUNT, 54, -1},
        {WithCrc(head + Field("54", "1.") + tail + txid), BILMEX_PIX_BAD_AMOUNT, 54, -1},
        {WithCrc(head + Field("54", "-1.00") + tail + txid), BILMEX_PIX_BAD_AMOUNT, 54, -1},
        {WithCrc(head + Field("54", "1.0.0") + tail + txid), BILMEX_PIX_BAD_AMOUNT, 54, -1},
        {WithCrc(head + Field("54", "12345678901.00") + tail + txid), BILMEX_PIX_BAD_AMOUNT, 54,
         -1},
        {WithCrc(head + Field("59", "Fulano") + Field("60", "Recife") + txid),
         BILMEX_PIX_MISSING_FIELD, 58, -1},
        {WithCrc(head + Field("58", "US") + Field("59", "Fulano") + Field("60", "Recife") + txid),
         BILMEX_PIX_BAD_FIELD, 58, -1},
        {WithCrc(head + Field("58", "BR") + Field("60", "Recife") + txid), BILMEX_PIX_MISSING_FIELD,
         59, -1},
        {WithCrc(head + Field("58", "BR") + Field("59", std::string(26, 'N')) +
                 Field("60", "Recife") + txid),
         BILMEX_PIX_BAD_NAME, 59, -1},
        {WithCrc(head + Field("58", "BR") + Field("59", "Fulano") + txid), BILMEX_PIX_MISSING_FIELD,
         60, -1},
        {WithCrc(head + Field("58", "BR") + Field("59", "Fulano") +
                 Field("60", std::string(16, 'C')) + txid),
         BILMEX_PIX_BAD_CITY, 60, -1},
        {WithCrc(head + tail), BILMEX_PIX_MISSING_FIELD, 62, -1},
        {WithCrc(head + tail + Field("62", Field("50", "x"))), BILMEX_PIX_MISSING_FIELD, 62, 5},
        {WithCrc(head + tail + Field("62", Field("05", "pedido-1"))), BILMEX_PIX_BAD_TXID, 62, 5},
        {WithCrc(head + tail + Field("62", Field("05", std::string(26, 't')))), BILMEX_PIX_BAD_TXID,
         62, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        const PixCodeInfo info = ReadPixPayload(c.payload);
        EXPECT_EQ(info.status, c.status);
        EXPECT_EQ(info.fault, c.fault);
        EXPECT_EQ(info.faultSub, c.faultSub);
        EXPECT_STREQ(info.name, "");
        EXPECT_STREQ(info.key, "");
        EXPECT_EQ(info.amountCents, 0);
    }
}

// The C entry point reads no further than twice the limit, whatever the
// caller's buffer holds after it, and writes the whole record.
TEST(ReadPixCode, CallerBuffersAreReadAndWrittenWithinTheirSizes)
{
    std::array<char, 2 * BILMEX_PIX_CODE_LIMIT + 1> unterminated;
    unterminated.fill(' ');
    PixCodeInfo info;
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(ReadPixCode(unterminated.data(), &info), BILMEX_PIX_TOO_LONG);
    EXPECT_EQ(info.fault, -1);
    EXPECT_STREQ(info.txid, "");

    // Within twice the limit, blanks around the payload are dropped.
    std::string padded = std::string(BILMEX_PIX_CODE_LIMIT, ' ') + kBcbExample;
    padded.resize(2 * BILMEX_PIX_CODE_LIMIT, ' ');
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(ReadPixCode(padded.c_str(), &info), BILMEX_PIX_OK);
    EXPECT_STREQ(info.city, "BRASILIA");
    EXPECT_STREQ(info.url, "");
    EXPECT_STREQ(info.description, "");
    EXPECT_EQ(info.hasAmount, 0);
    padded += ' ';
    EXPECT_EQ(ReadPixCode(padded.c_str(), &info), BILMEX_PIX_TOO_LONG);
}

}  // namespace
