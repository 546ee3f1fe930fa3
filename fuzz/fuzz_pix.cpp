// Pix keys and Pix codes against plain references written here from the
// rules: the keys by the DICT's patterns (std::regex), the payload by a
// plain split into tag-length-value fields, its CRC shifted bit by bit, and
// its fields checked one by one in the order of their ids. Payloads come as
// raw bytes, or assembled from fields the fuzzer picks (shuffled, cut,
// duplicated) and closed with their right CRC most of the time; codes the
// writer makes from the fuzzer's key, name, city, amount and txid must read
// back to what was given.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "common/payments/detail/payments.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace d = bilmex::detail;

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(const std::string& text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && Blank(text[first])) ++first;
    while (last > first && Blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

// ---- Keys ------------------------------------------------------------------------

int TaxpayerDigit(const std::string& n, std::size_t count, const std::vector<int>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += (static_cast<unsigned char>(n[i]) - 48) * weights[i];
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

bool Cpf(const std::string& n)
{
    static const std::regex shape("^[0-9]{11}$");
    return std::regex_match(n, shape) &&
           n[9] - '0' == TaxpayerDigit(n, 9, {10, 9, 8, 7, 6, 5, 4, 3, 2}) &&
           n[10] - '0' == TaxpayerDigit(n, 10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool Cnpj(const std::string& n)
{
    static const std::regex shape("^[0-9A-Z]{12}[0-9]{2}$");
    return std::regex_match(n, shape) &&
           n[12] - '0' == TaxpayerDigit(n, 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) &&
           n[13] - '0' == TaxpayerDigit(n, 13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

std::pair<int, std::string> RefKey(const std::string& typed)
{
    static const std::regex email(
        "^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?"
        "(\\.[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?)*$");
    // Anatel's area codes (two digits since 1999): 11-19, 21 22 24 27 28, 31-35 37 38, 41-49, 51
    // 53-55, 61-69, 71 73-75 77 79, 81-89, 91-99.
    static const std::regex phone(
        "^\\+55(1[1-9]|2[12478]|3[1-578]|4[1-9]|5[1345]|6[1-9]|7[134579]|8[1-9]|9[1-9])9[0-9]{8}$");
    static const std::regex uuid(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
    if (typed.size() > BILMEX_PIX_KEY_TEXT_LIMIT) return {BILMEX_PIX_NOT_A_KEY, ""};
    const std::string text = Trim(typed);
    if (text.empty()) return {BILMEX_PIX_NOT_A_KEY, ""};
    if (text.find('@') != std::string::npos) {
        const std::string lower = Lower(text);
        if (lower.size() <= 77 && std::regex_match(lower, email)) return {BILMEX_PIX_EMAIL, lower};
        return {BILMEX_PIX_NOT_A_KEY, ""};
    }
    if (text[0] == '+') {
        std::string kept = "+";
        for (char c : text.substr(1))
            if (!Blank(c) && c != '(' && c != ')' && c != '-' && c != '.') kept += c;
        if (std::regex_match(kept, phone)) return {BILMEX_PIX_PHONE, kept};
        return {BILMEX_PIX_NOT_A_KEY, ""};
    }
    if (std::regex_match(text, uuid)) return {BILMEX_PIX_RANDOM, Lower(text)};
    std::string kept;
    for (char c : text) {
        if (Blank(c) || c == '.' || c == '-' || c == '/') continue;
        kept += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    if (Cpf(kept)) return {BILMEX_PIX_CPF, kept};
    if (Cnpj(kept)) return {BILMEX_PIX_CNPJ, kept};
    return {BILMEX_PIX_NOT_A_KEY, ""};
}

// ---- Payloads --------------------------------------------------------------------

std::uint16_t Crc(const std::string& bytes)
{
    unsigned crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000u) ? (crc << 1) ^ 0x1021u : crc << 1;
        crc &= 0xFFFFu;
    }
    return static_cast<std::uint16_t>(crc);
}

struct Verdict {
    int status = BILMEX_PIX_OK, fault = -1, sub = -1;
};

Verdict At(int status, int parent, int id)
{
    return parent < 0 ? Verdict{status, id, -1} : Verdict{status, parent, id};
}

int Two(const std::string& text, std::size_t at)
{
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return -1;
    return std::stoi(text.substr(at, 2));
}

struct Tlv {
    std::vector<int> order;
    std::map<int, std::string> value;
};

Verdict Parse(const std::string& text, int parent, Tlv& out)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const int id = Two(text, at);
        if (text.size() - at < 4) return At(BILMEX_PIX_LENGTH_PAST_END, parent, id);
        const int length = Two(text, at + 2);
        if (id < 0 || length <= 0) return At(BILMEX_PIX_MALFORMED, parent, id);
        if (at + 4 + static_cast<std::size_t>(length) > text.size())
            return At(BILMEX_PIX_LENGTH_PAST_END, parent, id);
        if (out.value.count(id)) return At(BILMEX_PIX_MALFORMED, parent, id);
        out.order.push_back(id);
        out.value[id] = text.substr(at + 4, static_cast<std::size_t>(length));
        at += 4 + static_cast<std::size_t>(length);
    }
    return {};
}

struct Reading {
    Verdict verdict;
    int dynamic = 0, initiation = 0, keyKind = 0, hasAmount = 0;
    std::int64_t cents = 0;
    std::string key, url, description, category, name, city, txid;
};

bool Txid(const std::string& t)
{
    static const std::regex shape("^(\\*\\*\\*|[A-Za-z0-9]{1,25})$");
    return std::regex_match(t, shape);
}

Reading RefRead(const std::string& payload)
{
    Reading r;
    auto fail = [&r](Verdict v) {
        r = Reading{};
        r.verdict = v;
        return r;
    };
    const std::string t = Trim(payload);
    if (t.size() > BILMEX_PIX_CODE_LIMIT) return fail({BILMEX_PIX_TOO_LONG});
    for (char c : t)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return fail({BILMEX_PIX_BAD_CHARACTER});
    Tlv top;
    if (Verdict v = Parse(t, -1, top); v.status != BILMEX_PIX_OK) return fail(v);
    if (!top.value.count(0)) return fail({BILMEX_PIX_MISSING_FIELD, 0});
    if (top.order.front() != 0) return fail({BILMEX_PIX_MALFORMED, 0});
    if (!top.value.count(63)) return fail({BILMEX_PIX_MISSING_FIELD, 63});
    if (top.order.back() != 63) return fail({BILMEX_PIX_MALFORMED, 63});
    static const std::regex hex("^[0-9A-Fa-f]{4}$");
    const std::string& crc = top.value[63];
    if (!std::regex_match(crc, hex) ||
        std::stoul(crc, nullptr, 16) != Crc(t.substr(0, t.size() - 4)))
        return fail({BILMEX_PIX_BAD_CRC, 63});
    auto& v = top.value;
    if (v[0] != "01") return fail({BILMEX_PIX_BAD_FIELD, 0});
    if (v.count(1)) {
        if (v[1] != "11" && v[1] != "12") return fail({BILMEX_PIX_BAD_FIELD, 1});
        r.initiation = std::stoi(v[1]);
    }
    int pix = -1;
    Tlv account;
    for (int id = 26; id <= 51; ++id) {
        if (!v.count(id)) continue;
        Tlv parts;
        if (Verdict e = Parse(v[id], id, parts); e.status != BILMEX_PIX_OK) return fail(e);
        if (!parts.value.count(0) || Lower(parts.value[0]) != "br.gov.bcb.pix") continue;
        if (pix >= 0) return fail({BILMEX_PIX_BAD_FIELD, id, 0});
        pix = id;
        account = parts;
    }
    if (pix < 0) return fail({BILMEX_PIX_MISSING_FIELD, 26});
    auto& a = account.value;
    if (a.count(1) && a.count(25)) return fail({BILMEX_PIX_BAD_FIELD, pix, 25});
    if (a.count(25)) {
        r.dynamic = 1;
        r.url = a[25];
    } else if (a.count(1)) {
        const auto key = RefKey(a[1]);
        if (key.first == BILMEX_PIX_NOT_A_KEY || key.second != a[1])
            return fail({BILMEX_PIX_BAD_KEY, pix, 1});
        r.keyKind = key.first;
        r.key = key.second;
    } else {
        return fail({BILMEX_PIX_MISSING_FIELD, pix, 1});
    }
    if (a.count(2)) r.description = a[2];
    static const std::regex category("^[0-9]{4}$");
    if (!v.count(52)) return fail({BILMEX_PIX_MISSING_FIELD, 52});
    if (!std::regex_match(v[52], category)) return fail({BILMEX_PIX_BAD_FIELD, 52});
    if (!v.count(53)) return fail({BILMEX_PIX_MISSING_FIELD, 53});
    if (v[53] != "986") return fail({BILMEX_PIX_BAD_FIELD, 53});
    if (v.count(54)) {
        static const std::regex amount("^([0-9]+)(\\.([0-9]{1,2}))?$");
        std::smatch m;
        if (v[54].size() > 13 || !std::regex_match(v[54], m, amount))
            return fail({BILMEX_PIX_BAD_AMOUNT, 54});
        std::string cents = m[3].str();
        cents.resize(2, '0');
        r.hasAmount = 1;
        r.cents = std::stoll(m[1].str()) * 100 + std::stoll(cents);
    }
    if (!v.count(58)) return fail({BILMEX_PIX_MISSING_FIELD, 58});
    if (v[58] != "BR") return fail({BILMEX_PIX_BAD_FIELD, 58});
    if (!v.count(59)) return fail({BILMEX_PIX_MISSING_FIELD, 59});
    if (v[59].size() > 25) return fail({BILMEX_PIX_BAD_NAME, 59});
    if (!v.count(60)) return fail({BILMEX_PIX_MISSING_FIELD, 60});
    if (v[60].size() > 15) return fail({BILMEX_PIX_BAD_CITY, 60});
    if (!v.count(62)) return fail({BILMEX_PIX_MISSING_FIELD, 62});
    Tlv extra;
    if (Verdict e = Parse(v[62], 62, extra); e.status != BILMEX_PIX_OK) return fail(e);
    if (!extra.value.count(5)) return fail({BILMEX_PIX_MISSING_FIELD, 62, 5});
    if (!Txid(extra.value[5])) return fail({BILMEX_PIX_BAD_TXID, 62, 5});
    r.txid = extra.value[5];
    r.category = v[52];
    r.name = v[59];
    r.city = v[60];
    return r;
}

void CompareRead(const std::string& payload)
{
    const Reading r = RefRead(payload);
    // The C entry point over an exactly sized copy: nothing read past it,
    // and more than twice the limit is too long before any trimming.
    const fuzz::Buffer copy = fuzz::HeapText(payload);
    PixCodeInfo fromC;
    const int cStatus = ReadPixCode(copy.data(), &fromC);
    FUZZ_CHECK(cStatus == (payload.size() > 2 * BILMEX_PIX_CODE_LIMIT ? BILMEX_PIX_TOO_LONG
                                                                      : r.verdict.status),
               fuzz::Show(payload));
    const PixCodeInfo info = d::ReadPixPayload(payload);
    const std::string context =
        fuzz::Show(payload) + " status " + std::to_string(info.status) + " " +
        std::to_string(info.fault) + "/" + std::to_string(info.faultSub) + ", reference " +
        std::to_string(r.verdict.status) + " " + std::to_string(r.verdict.fault) + "/" +
        std::to_string(r.verdict.sub);
    FUZZ_CHECK(info.status == r.verdict.status && info.fault == r.verdict.fault &&
                   info.faultSub == r.verdict.sub,
               context);
    FUZZ_CHECK(info.dynamic == r.dynamic && info.initiation == r.initiation &&
                   info.keyKind == r.keyKind && info.hasAmount == r.hasAmount &&
                   info.amountCents == r.cents,
               context);
    FUZZ_CHECK(info.key == r.key && info.url == r.url && info.description == r.description &&
                   info.category == r.category && info.name == r.name && info.city == r.city &&
                   info.txid == r.txid,
               context);
}

// ---- Inputs ------------------------------------------------------------------------

std::string Field(int id, const std::string& value)
{
    char head[5];
    std::snprintf(head, sizeof head, "%02d%02zu", id % 100, value.size() % 100);
    return head + value;
}

std::string Pick(FuzzedDataProvider& data, const std::vector<std::string>& choices)
{
    return choices[data.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1)];
}

std::string AnyText(FuzzedDataProvider& data, std::size_t max)
{
    return fuzz::TextFrom(data, "aZ09 .*-@+/\xE3\xC7", max);
}

const std::vector<std::string> kKeys = {"12345678909",
                                        "11222333000181",
                                        "12ABC34501DE35",
                                        "+5511987654321",
                                        "fulano@example.com",
                                        "123e4567-e12b-12d1-a456-426655440000",
                                        "123.456.789-09",
                                        "Fulano@Example.com",
                                        "+55 11 98765-4321",
                                        "12345678900",
                                        "x"};

// A payload of fields the fuzzer picks: the usual ones with plausible or
// odd values, an unknown one now and then, shuffled, a field repeated or
// cut short, closed by "6304" and the right CRC most of the time.
std::string MadePayload(FuzzedDataProvider& data)
{
    std::vector<std::string> fields;
    const auto maybe = [&](int percent) { return data.ConsumeIntegralInRange(0, 99) < percent; };
    if (maybe(95)) fields.push_back(Field(0, maybe(95) ? "01" : AnyText(data, 3)));
    if (maybe(30)) fields.push_back(Field(1, Pick(data, {"11", "12", "13", "1"})));
    for (int templates = data.ConsumeIntegralInRange(0, 2); templates >= 0; --templates) {
        std::string account;
        if (maybe(95))
            account += Field(0, Pick(data, {"br.gov.bcb.pix", "BR.GOV.BCB.PIX", "com.other"}));
        if (maybe(80)) account += Field(1, Pick(data, kKeys));
        if (maybe(20)) account += Field(25, "pix.example.com/qr/" + AnyText(data, 20));
        if (maybe(20)) account += Field(2, AnyText(data, 30));
        if (maybe(5)) account += AnyText(data, 6);
        fields.push_back(Field(templates == 0 ? 26 : data.ConsumeIntegralInRange(26, 52), account));
    }
    if (maybe(95)) fields.push_back(Field(52, Pick(data, {"0000", "5812", "00A0", "000"})));
    if (maybe(95)) fields.push_back(Field(53, Pick(data, {"986", "840"})));
    if (maybe(50))
        fields.push_back(Field(54, Pick(data, {"1.00", "0", "10.5", "9999999999.99", "1,00", ".5",
                                               "1.", "12345678901234"})));
    if (maybe(95)) fields.push_back(Field(58, Pick(data, {"BR", "US"})));
    if (maybe(95)) fields.push_back(Field(59, AnyText(data, 30)));
    if (maybe(95)) fields.push_back(Field(60, AnyText(data, 20)));
    if (maybe(90))
        fields.push_back(Field(62, maybe(90) ? Field(5, Pick(data, {"***", "ABC123", "pedido-1",
                                                                    std::string(26, 't')}))
                                             : AnyText(data, 8)));
    if (maybe(10)) fields.push_back(Field(data.ConsumeIntegralInRange(2, 99), AnyText(data, 10)));
    if (maybe(10) && !fields.empty())
        fields.push_back(fields[data.ConsumeIntegralInRange<std::size_t>(0, fields.size() - 1)]);
    if (maybe(10) && fields.size() > 1)
        std::swap(fields[0],
                  fields[data.ConsumeIntegralInRange<std::size_t>(1, fields.size() - 1)]);
    std::string body;
    for (const std::string& f : fields) body += f;
    if (maybe(5)) body.resize(data.ConsumeIntegralInRange<std::size_t>(0, body.size()));
    body += "6304";
    char crc[5];
    std::snprintf(crc, sizeof crc, maybe(10) ? "%04x" : "%04X", Crc(body));
    std::string payload = body + crc;
    if (maybe(5)) payload[data.ConsumeIntegralInRange<std::size_t>(0, payload.size() - 1)] ^= 1;
    if (maybe(5)) payload += Field(80, "x");
    if (maybe(5)) payload = " \r\n" + payload + "\n";
    return payload;
}

// What the writer gives for a name or city by the rule: blanks around it
// dropped, cut, folded, blanks dropped again; empty or a code outside 32
// to 126 refused.
std::optional<std::string> RefText(const std::string& given, std::size_t limit)
{
    std::string text = Trim(given).substr(0, limit);
    for (char& c : text) c = FoldAccent(c);
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            return std::nullopt;
    return text;
}

void CheckWriter(FuzzedDataProvider& data)
{
    const std::string key = data.ConsumeBool() ? Pick(data, kKeys) : AnyText(data, 20);
    const std::string name = fuzz::TextFrom(data, "Jos\xE9 da Concei\xE7\xE3o\t\xF1 ", 40);
    const std::string city = fuzz::TextFrom(data, "S\xE3o Paulo\x7F ", 20);
    const std::int64_t cents =
        data.ConsumeBool() ? data.ConsumeIntegralInRange<std::int64_t>(-2, 1'000'000'000'001)
                           : data.ConsumeIntegral<std::int64_t>();
    const std::string txid = data.ConsumeBool() ? "" : fuzz::TextFrom(data, "aZ9*-", 27);
    const d::PixCodeWriting writing = d::WritePixPayload({key, name, city, cents, txid});
    const auto refKey = RefKey(key);
    const auto refName = RefText(name, 25);
    const auto refCity = RefText(city, 15);
    const std::string refTxid = txid.empty() ? "***" : txid;
    const int expected = refKey.first == BILMEX_PIX_NOT_A_KEY   ? BILMEX_PIX_BAD_KEY
                         : !refName                             ? BILMEX_PIX_BAD_NAME
                         : !refCity                             ? BILMEX_PIX_BAD_CITY
                         : cents < 0 || cents > 999'999'999'999 ? BILMEX_PIX_BAD_AMOUNT
                         : !Txid(refTxid)                       ? BILMEX_PIX_BAD_TXID
                                                                : BILMEX_PIX_OK;
    const std::string context = fuzz::Show(key) + " " + fuzz::Show(name) + " " + fuzz::Show(city) +
                                " " + std::to_string(cents) + " " + fuzz::Show(txid);
    FUZZ_CHECK(writing.status == expected, context + " status " + std::to_string(writing.status));
    if (expected != BILMEX_PIX_OK) {
        FUZZ_CHECK(writing.code.empty(), context);
        return;
    }
    const Reading r = RefRead(std::string(writing.code.view()));
    FUZZ_CHECK(r.verdict.status == BILMEX_PIX_OK && r.key == refKey.second && r.name == *refName &&
                   r.city == *refCity && r.hasAmount == (cents != 0) && r.cents == cents &&
                   r.txid == refTxid && r.initiation == 0 && r.category == "0000",
               context + " wrote " + fuzz::Show(writing.code.view()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            const std::string typed = fuzz::TypedText(data, "0123456789+()-. @aAfF", 130, 40);
            const auto ref = RefKey(typed);
            const d::PixKey key = d::NormalisePixKeyText(typed);
            FUZZ_CHECK(key.kind == ref.first && key.text.view() == ref.second,
                       fuzz::Show(typed) + " gave " + std::to_string(key.kind) + " " +
                           fuzz::Show(key.text.view()));
            break;
        }
        case 1:
            CheckWriter(data);
            break;
        case 2:
            CompareRead(fuzz::TextUpTo(data, 1100));
            break;
        default:
            CompareRead(MadePayload(data));
            break;
    }
    return 0;
}
