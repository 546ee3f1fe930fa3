// The boleto and Pix key fields on a real dialog: texts are typed into its
// edit controls, each field is called, and the control is read back. The
// dialog procedure counts the edits' change notifications, so a field that
// keeps what was typed is seen not to write at all. BILMEX_SMOKE_TEST: the
// same under --smoke.
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/bilmex.h"
#include "tests/wine/check.h"
#include "tests/wine/field_dialog.h"

namespace {

// Control identifiers of the dialog in payment_fields.rc.
constexpr int kDialog = 100;
constexpr int kEdit = 101;
constexpr int kOtherEdit = 102;
constexpr int kMultiLine = 103;
constexpr int kMissing = 999;

using field_dialog::Changes;
using field_dialog::Text;
using field_dialog::Type;

// A case's name: the field and the typed text in quotes. (Appended one
// piece at a time: GCC 12 warns wrongly on a chain of + over strings.)
std::string Quoted(const char* field, const std::string& typed)
{
    std::string name = field;
    name += " \"";
    name += typed;
    name += '"';
    return name;
}

std::string ShownDate(const DateRec& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year), date.month,
                  date.day);
    return text;
}

const char kBankShown[] = "34198.53241 94297.019419 40804.574073 7 16770000123456";
const char kBankBarcode[] = "34197167700001234568532494297019414080457407";
const char kCollectionShown[] = "83640000001-1 33120138000-2 81288462711-6 08013618155-1";

// ---- BoletoField ---------------------------------------------------------------

void TestBoletoField(HWND dialog)
{
    // 80 characters at most: a barcode after 36 blanks is still read.
    const std::string padded = std::string(BILMEX_BOLETO_TEXT_LIMIT - 44, ' ') + kBankBarcode;
    const struct {
        std::string typed;
        int clearIfInvalid;
        int status;
        std::string shown;
        int writes;
    } cases[] = {
        // A scanned barcode is shown as its digitable line.
        {kBankBarcode, 1, BILMEX_BOLETO_VALID, kBankShown, 1},
        {"34198532419429701941940804574073716770000123456", 0, BILMEX_BOLETO_VALID, kBankShown, 1},
        {kBankShown, 0, BILMEX_BOLETO_VALID, kBankShown, 1},  // unchanged, written once
        {"836400000011331201380002812884627116080136181551", 0, BILMEX_BOLETO_VALID,
         kCollectionShown, 1},
        {padded, 1, BILMEX_BOLETO_VALID, kBankShown, 1},
        // Refused: emptied, or left as typed without a write.
        {"34198.53241 94297.019419 40804.574073 8 16770000123456", 1, BILMEX_BOLETO_GENERAL_CHECK,
         "", 1},
        {"34198.53241 94297.019419 40804.574073 8 16770000123456", 0, BILMEX_BOLETO_GENERAL_CHECK,
         "34198.53241 94297.019419 40804.574073 8 16770000123456", 0},
        {"34198.53242 94297.019419 40804.574073 7 16770000123456", 1, BILMEX_BOLETO_BLOCK1_CHECK,
         "", 1},
        {"83640000001-1 33120138000-2 81288462711-6 08013618155-2", 0, BILMEX_BOLETO_BLOCK4_CHECK,
         "83640000001-1 33120138000-2 81288462711-6 08013618155-2", 0},
        {std::string(1, ' ').append(padded), 1, BILMEX_BOLETO_NOT_A_LINE, "", 1},
        {"boleto", 0, BILMEX_BOLETO_NOT_A_LINE, "boleto", 0},
        {"", 1, BILMEX_BOLETO_NOT_A_LINE, "", 1},
    };
    for (const auto& c : cases) {
        check::Trace trace(Quoted("BoletoField", c.typed));
        Type(dialog, kEdit, c.typed);
        BoletoInfo info;
        std::memset(&info, 0x5A, sizeof info);
        CHECK_EQ(BoletoField(dialog, kEdit, c.clearIfInvalid, &info), c.status);
        CHECK_EQ(info.status, c.status);
        CHECK_EQ(Text(dialog, kEdit), c.shown);
        CHECK_EQ(Changes(kEdit), c.writes);
        CHECK_EQ(Changes(kOtherEdit), 0);
        if (c.status != BILMEX_BOLETO_VALID) CHECK_EQ(std::string(info.shown), "");
    }
}

// What the field read, from today's clock: the bank boleto's factor 1677
// stands for 31 December 2026 on any day from December 2011 to February
// 2035, the window around that date.
void TestBoletoFieldReading(HWND dialog)
{
    Type(dialog, kEdit, kBankBarcode);
    BoletoInfo info;
    std::memset(&info, 0x5A, sizeof info);
    CHECK_EQ(BoletoField(dialog, kEdit, 0, &info), BILMEX_BOLETO_VALID);
    CHECK_EQ(info.kind, BILMEX_BOLETO_BANK);
    CHECK_EQ(info.bank, 341);
    CHECK_EQ(info.currency, 9);
    CHECK_EQ(info.hasAmount, 1);
    CHECK_EQ(info.amountCents, 123456);
    CHECK_EQ(info.factor, 1677);
    CHECK_EQ(info.due, BILMEX_DUE_DATE);
    CHECK_EQ(ShownDate(info.dueDate), "2026-12-31");
    CHECK_EQ(std::string(info.barcode), kBankBarcode);
    CHECK_EQ(std::string(info.shown), kBankShown);
    CHECK_EQ(info.segment, 0);

    Type(dialog, kEdit, "836400000011331201380002812884627116080136181551");
    CHECK_EQ(BoletoField(dialog, kEdit, 0, nullptr), BILMEX_BOLETO_VALID);
    CHECK_EQ(Text(dialog, kEdit), kCollectionShown);

    // A pasted text with its line breaks, in a multi-line edit.
    Type(dialog, kMultiLine, "34198.53241 94297.019419\r\n40804.574073 7 16770000123456\r\n");
    CHECK_EQ(BoletoField(dialog, kMultiLine, 1, &info), BILMEX_BOLETO_VALID);
    CHECK_EQ(Text(dialog, kMultiLine), kBankShown);

    // No such control: nothing to read, nothing written.
    CHECK_EQ(BoletoField(dialog, kMissing, 1, &info), BILMEX_BOLETO_NOT_A_LINE);
    CHECK_EQ(info.kind, 0);
}

// ---- PixKeyField -----------------------------------------------------------------

void TestPixKeyField(HWND dialog)
{
    const std::string longEmail = std::string(65, 'a') + "@Example.com";
    const struct {
        std::string typed;
        int clearIfInvalid;
        int kind;
        std::string shown;
        int writes;
    } cases[] = {
        {"123.456.789-09", 1, BILMEX_PIX_CPF, "12345678909", 1},
        {"12.ABC.345/01DE-35", 0, BILMEX_PIX_CNPJ, "12ABC34501DE35", 1},
        {"+55 (11) 98765-4321", 0, BILMEX_PIX_PHONE, "+5511987654321", 1},
        {" Fulano@Example.COM ", 1, BILMEX_PIX_EMAIL, "fulano@example.com", 1},
        {longEmail, 1, BILMEX_PIX_EMAIL, std::string(65, 'a') + "@example.com", 1},
        {"71C7D9BE-4B85-4E43-9F1C-1F3B8B4E9A2D", 1, BILMEX_PIX_RANDOM,
         "71c7d9be-4b85-4e43-9f1c-1f3b8b4e9a2d", 1},
        // Eleven digits without "+55" are a CPF or nothing.
        {"(11) 98765-4321", 1, BILMEX_PIX_NOT_A_KEY, "", 1},
        {"(11) 98765-4321", 0, BILMEX_PIX_NOT_A_KEY, "(11) 98765-4321", 0},
        {"jo\xE3o@example.com", 0, BILMEX_PIX_NOT_A_KEY, "jo\xE3o@example.com", 0},
        {std::string(BILMEX_PIX_KEY_TEXT_LIMIT - 11, ' ') + "12345678909", 1, BILMEX_PIX_CPF,
         "12345678909", 1},
        {std::string(BILMEX_PIX_KEY_TEXT_LIMIT - 10, ' ') + "12345678909", 1, BILMEX_PIX_NOT_A_KEY,
         "", 1},
    };
    for (const auto& c : cases) {
        check::Trace trace(Quoted("PixKeyField", c.typed));
        Type(dialog, kOtherEdit, c.typed);
        CHECK_EQ(PixKeyField(dialog, kOtherEdit, c.clearIfInvalid), c.kind);
        CHECK_EQ(Text(dialog, kOtherEdit), c.shown);
        CHECK_EQ(Changes(kOtherEdit), c.writes);
        CHECK_EQ(Changes(kEdit), 0);
    }
    CHECK_EQ(PixKeyField(dialog, kMissing, 1), BILMEX_PIX_NOT_A_KEY);
}

// The Windows build writes and reads the same Pix code as the host build.
void TestPixCodeInTheWindowsBuild()
{
    std::array<char, BILMEX_PIX_CODE_SIZE> code;
    code.fill('#');
    CHECK_EQ(WritePixCode("123.456.789-09", "Jos\xE9 da Concei\xE7\xE3o", "Bras\xEDlia", 12345,
                          nullptr, code.data()),
             BILMEX_PIX_OK);
    CHECK_EQ(std::string(code.data()),
             "00020126330014br.gov.bcb.pix0111123456789095204000053039865406123.455802BR5917Jose "
             "da Conceicao6008Brasilia62070503***630435A9");
    PixCodeInfo info;
    std::memset(&info, 0x5A, sizeof info);
    CHECK_EQ(ReadPixCode(code.data(), &info), BILMEX_PIX_OK);
    CHECK_EQ(std::string(info.name), "Jose da Conceicao");
    CHECK_EQ(info.amountCents, 12345);
    code.data()[std::strlen(code.data()) - 1] ^= 1;
    CHECK_EQ(ReadPixCode(code.data(), &info), BILMEX_PIX_BAD_CRC);
    CHECK_EQ(info.fault, 63);
}

}  // namespace

int main()
{
    return field_dialog::RunTests(kDialog, field_dialog::CountingProcedure, [](HWND dialog) {
        TestBoletoField(dialog);
        TestBoletoFieldReading(dialog);
        TestPixKeyField(dialog);
        TestPixCodeInTheWindowsBuild();
    });
}
