// Access keys of electronic invoices on any typed text, held against a
// reference written out plainly from the NF-e manual: the check digit with
// the weights 2 to 9 from the right, the fields' ranges, and the issuer's
// CNPJ or CPF by their own check digits. Half of the inputs get the key's
// check digit the reference computes.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_documents.h"

namespace {

int Value(char c)
{
    return static_cast<unsigned char>(c) - 48;
}

int KeyDigit(const std::string& k)
{
    int sum = 0;
    for (std::size_t i = 0; i < 43; ++i) sum += Value(k[i]) * static_cast<int>(2 + (42 - i) % 8);
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

int Eleven(const std::string& n, std::size_t count, int firstWeight, int wrapAt)
{
    int sum = 0, w = firstWeight;
    for (std::size_t i = 0; i < count; ++i) {
        sum += Value(n[i]) * w;
        w = w == 2 ? wrapAt : w - 1;
    }
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

bool Cnpj(const std::string& c)
{
    for (std::size_t i = 0; i < 14; ++i)
        if (!fuzz::IsDigit(c[i]) && !(i < 12 && c[i] >= 'A' && c[i] <= 'Z')) return false;
    return Value(c[12]) == Eleven(c, 12, 5, 9) && Value(c[13]) == Eleven(c, 13, 6, 9);
}

bool Cpf(const std::string& c)
{
    for (char ch : c)
        if (!fuzz::IsDigit(ch)) return false;
    return Value(c[9]) == Eleven(c, 9, 10, 99) && Value(c[10]) == Eleven(c, 10, 11, 99);
}

// The units of the federation by their IBGE codes (IBGE, Divisao Territorial
// Brasileira).
const std::string kStates =
    " 11RO 12AC 13AM 14RR 15PA 16AP 17TO 21MA 22PI 23CE 24RN 25PB 26PE 27AL 28SE 29BA 31MG"
    " 32ES 33RJ 35SP 41PR 42SC 43RS 50MS 51MT 52GO 53DF";

std::string StateOf(const std::string& code)
{
    const std::size_t at = kStates.find(" " + code);
    return at == std::string::npos ? "" : kStates.substr(at + 3, 2);
}

bool AllDigitsBut(const std::string& k)
{
    for (std::size_t i = 0; i < k.size(); ++i)
        if (!fuzz::IsDigit(k[i]) && !(i >= 6 && i < 18 && k[i] >= 'A' && k[i] <= 'Z')) return false;
    return true;
}

// 1 CNPJ, 2 CPF, 0 when the key is not valid.
int Issuer(const std::string& k)
{
    if (k.size() != 44 || !AllDigitsBut(k) || StateOf(k.substr(0, 2)).empty()) return 0;
    const int month = std::stoi(k.substr(4, 2));
    const std::string model = k.substr(20, 2);
    if (month < 1 || month > 12 ||
        (model != "55" && model != "57" && model != "65" && model != "67"))
        return 0;
    if (k.substr(25, 9) == "000000000" || k[34] == '0' || Value(k[43]) != KeyDigit(k)) return 0;
    const std::string issuer = k.substr(6, 14);
    if (Cnpj(issuer)) return 1;
    if (issuer.compare(0, 3, "000") == 0 && Cpf(issuer.substr(3))) return 2;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const bool makeValid = data.ConsumeBool();
    std::string typed = fuzz::TypedText(data, "0123456789 -.ABZabz", 120, 60);
    if (makeValid) {
        for (std::string k : {fuzz::DigitsOf(typed), fuzz::LettersAndDigitsOf(typed)}) {
            if (k.size() != 44 || !fuzz::IsDigit(k[43])) continue;
            k[43] = static_cast<char>('0' + KeyDigit(k));
            typed = typed.substr(0, typed.find_last_of("0123456789")) + k[43] +
                    typed.substr(typed.find_last_of("0123456789") + 1);
            break;
        }
    }

    // The digits first; the letters too only when the digits make no key.
    const std::string context = fuzz::Show(typed);
    std::string key = fuzz::DigitsOf(typed);
    int issuer = Issuer(key);
    if (issuer == 0) {
        key = fuzz::LettersAndDigitsOf(typed);
        issuer = Issuer(key);
    }
    if (typed.size() > fuzz::kTypedLimit) issuer = 0;
    FUZZ_CHECK(IsValidInvoiceKey(typed.c_str()) == (issuer != 0 ? 1 : 0),
               "IsValidInvoiceKey " + context);
    const std::string normalised = FUZZ_WRITTEN(
        BILMEX_INVOICE_KEY_SIZE, [&](char* b) { return NormaliseInvoiceKey(typed.c_str(), b); });
    const std::string shown = FUZZ_WRITTEN(
        BILMEX_INVOICE_KEY_SIZE, [&](char* b) { return FormatInvoiceKey(typed.c_str(), b); });
    InvoiceKeyFields fields;
    std::memset(&fields, 0x5A, sizeof fields);
    FUZZ_CHECK(ReadInvoiceKey(typed.c_str(), &fields) == (issuer != 0 ? 1 : 0),
               "ReadInvoiceKey " + context);
    if (issuer == 0) {
        FUZZ_CHECK(normalised.empty() && shown.empty() && fields.stateCode == 0 &&
                       fields.issuer[0] == '\0' && fields.state[0] == '\0',
                   "refused " + context);
        return 0;
    }
    std::string groups;
    for (std::size_t i = 0; i < 44; i += 4) groups += (i ? " " : "") + key.substr(i, 4);
    FUZZ_CHECK(normalised == key, "NormaliseInvoiceKey " + context);
    FUZZ_CHECK(shown == groups, "FormatInvoiceKey " + context);
    FUZZ_CHECK(
        fields.stateCode == std::stoi(key.substr(0, 2)) &&
            std::string(fields.state) == StateOf(key.substr(0, 2)) &&
            fields.year == 2000 + std::stoi(key.substr(2, 2)) &&
            fields.month == std::stoi(key.substr(4, 2)) && fields.issuerKind == issuer &&
            std::string(fields.issuer) == key.substr(issuer == 1 ? 6 : 9, issuer == 1 ? 14 : 11) &&
            fields.model == std::stoi(key.substr(20, 2)) &&
            fields.series == std::stoi(key.substr(22, 3)) &&
            fields.number == std::stoi(key.substr(25, 9)) && fields.emission == key[34] - '0' &&
            fields.code == std::stoi(key.substr(35, 8)) && fields.checkDigit == key[43] - '0',
        "ReadInvoiceKey fields " + context);
    return 0;
}
