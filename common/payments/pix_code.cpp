// Pix codes (BR Code): the payload of a Pix QR picture and of "Pix copia e
// cola", laid out by Banco Central do Brasil's Manual do BR Code and Manual
// de Padrões para Iniciação do Pix on top of the EMV QR format for
// merchant-presented codes (EMVCo MPM): fields of a two-digit id, a
// two-digit length and the value, some of them templates of such fields.
#include <algorithm>
#include <bit>

#include "common/detail/standard.h"
#include "common/payments/detail/payments.h"

namespace bilmex::detail {
namespace {

// ---- The fields ----------------------------------------------------------------

constexpr int kFormatIndicator = 0;  // "01"
constexpr int kInitiation = 1;       // "11" reusable, "12" single use
constexpr int kFirstAccount = 26;    // merchant account templates 26 to 51
constexpr int kLastAccount = 51;
constexpr int kCategory = 52;  // merchant category code, "0000" when not given
constexpr int kCurrency = 53;  // ISO 4217: 986, real
constexpr int kAmount = 54;
constexpr int kCountry = 58;  // ISO 3166: BR
constexpr int kName = 59;
constexpr int kCity = 60;
constexpr int kAdditional = 62;
constexpr int kCrc = 63;

// Inside the Pix account template.
constexpr int kDomain = 0;       // "br.gov.bcb.pix"
constexpr int kKey = 1;          // static: the receiver's key
constexpr int kDescription = 2;  // static: text for the payer
constexpr int kLocation = 25;    // dynamic: where the payment is read, without "https://"
// Inside the additional data template.
constexpr int kTxid = 5;

constexpr std::string_view kPixDomain = "br.gov.bcb.pix";
constexpr std::string_view kNoTxid = "***";
constexpr std::size_t kNameLimit = 25;
constexpr std::size_t kCityLimit = 15;
constexpr std::size_t kTxidLimit = 25;
constexpr std::size_t kAmountLimit = 13;
constexpr std::int64_t kLargestAmountCents = 999'999'999'999;  // "9999999999.99"
constexpr std::size_t kFieldLimit = 99;

constexpr bool IsAlphanumeric(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

bool IsTxid(std::string_view text)
{
    if (text == kNoTxid) return true;
    if (text.empty() || text.size() > kTxidLimit) return false;
    for (char c : text)
        if (!IsAlphanumeric(c)) return false;
    return true;
}

// The texts of a payload are short. A copy of unknown length is a string
// instruction, slow to start for texts this short (and so is a loop of
// single characters, which the compiler turns into one); so they are
// copied a word at a time, the last word overlapping the one before, and a
// text shorter than a word in two overlapping halves.
void CopyShort(std::string_view text, char* to)
{
    const std::size_t n = text.size();
    const char* from = text.data();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

}  // namespace

void PixCodeText::CopyTo(char* buffer, std::size_t size) const
{
    if (size == 0) return;
    const std::size_t n = std::min(size_, size - 1);
    view().copy(buffer, n);
    buffer[n] = '\0';
}

namespace {

// ---- Writing ----------------------------------------------------------------------

// The longest payload the writer makes: every part is judged against its
// limit before anything is written (the key by its kind, name, city and
// txid by theirs, the amount by its largest value), and these are its
// fields at their longest. So the room left in the code's text is never
// short, nor a template longer than a field may be.
constexpr std::size_t kLongestKey = BILMEX_PIX_KEY_SIZE - 1;
constexpr std::size_t kLongestPayload = 6                                              // 00
                                        + 4 + 4 + kPixDomain.size() + 4 + kLongestKey  // 26
                                        + 8 + 7 + 4 + kAmountLimit + 6                 // 52 to 58
                                        + 4 + kNameLimit + 4 + kCityLimit              // 59, 60
                                        + 4 + 4 + kTxidLimit + 4 + 4;                  // 62, 63
static_assert(kLongestPayload <= PixCodeText::kCapacity);
static_assert(4 + kPixDomain.size() + 4 + kLongestKey <= kFieldLimit);

// Writes the payload into the code's array. The place is kept apart from
// the characters written, which may alias anything, and each copy is
// bounded by the room left, which by the limits above is never short.
class PayloadWriter {
  public:
    explicit PayloadWriter(char* chars) : chars_(chars) {}

    void Append(char c)
    {
        if (size_ < kRoom) chars_[size_++] = c;
    }
    void Append(std::string_view text)
    {
        if (text.size() > kRoom - size_) text = text.substr(0, kRoom - size_);
        CopyShort(text, chars_ + size_);
        size_ += text.size();
    }
    // The two digits of a value from 0 to 99.
    void AppendTwoDigits(std::size_t value)
    {
        if (kRoom - size_ < 2) return;
        chars_[size_] = static_cast<char>('0' + value / 10);
        chars_[size_ + 1] = static_cast<char>('0' + value % 10);
        size_ += 2;
    }
    // A field's id and length, then its value.
    void AppendHead(int id, std::size_t size)
    {
        AppendTwoDigits(static_cast<std::size_t>(id));
        AppendTwoDigits(size);
    }
    void AppendField(int id, std::string_view value)
    {
        AppendHead(id, value.size());
        Append(value);
    }
    std::string_view view() const { return {chars_, size_}; }
    std::size_t size() const { return size_; }

  private:
    static constexpr std::size_t kRoom = PixCodeText::kCapacity;
    char* chars_;
    std::size_t size_ = 0;
};

// The characters a field takes in its template.
constexpr std::size_t FieldSize(std::string_view value)
{
    return 4 + value.size();
}

// "1234.50": the amount in reais with two decimals after a point.
void AppendAmount(PayloadWriter& payload, std::int64_t cents)
{
    std::array<char, kAmountLimit> digits;
    std::size_t count = 0;
    for (std::int64_t whole = cents / 100; count == 0 || whole > 0; whole /= 10)
        digits[count++] = static_cast<char>('0' + whole % 10);
    payload.AppendHead(kAmount, count + 3);
    while (count > 0) payload.Append(digits[--count]);
    payload.Append('.');
    payload.AppendTwoDigits(static_cast<std::size_t>(cents % 100));
}

// A name or city as the payload holds it: blanks around it dropped, accents
// folded by the library's own table, cut to the field's length; nothing
// when it is empty or keeps a code outside 32 to 126.
template <std::size_t Limit>
std::optional<BoundedText<Limit>> PayloadText(std::string_view given)
{
    std::array<char, Limit + 1> chars{};
    const std::string_view head = TrimBlanks(given).substr(0, Limit);
    head.copy(chars.data(), head.size());
    FoldText(chars.data());
    const std::string_view folded = TrimBlanks(std::string_view(chars.data(), head.size()));
    if (folded.empty()) return std::nullopt;
    for (char c : folded)
        if (c < 32 || c > 126) return std::nullopt;
    return BoundedText<Limit>(folded);
}

void AppendHex4(PayloadWriter& payload, std::uint16_t value)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    for (unsigned shift = 16; shift != 0;) {
        shift -= 4;
        payload.Append(kHex[(unsigned{value} >> shift) & 0xFu]);
    }
}

// ---- Reading ------------------------------------------------------------------------

struct Verdict {
    std::int32_t status = BILMEX_PIX_OK;
    std::int32_t fault = -1;
    std::int32_t faultSub = -1;
    bool ok() const { return status == BILMEX_PIX_OK; }
};

// A fault of field `id`, or of part `id` of the template `parent` (-1 at the
// payload's own level).
Verdict Fault(std::int32_t status, int parent, int id)
{
    if (parent < 0) return {status, id, -1};
    return {status, parent, id};
}

// The fields of a payload or template by id, each as its place in the text
// split, with the first and last id in the order they come. Only the
// presence of each id is cleared; a place is written before it is read.
class Fields {
  public:
    Fields() = default;
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    bool has(int id) const { return (present_[Word(id)] >> Bit(id) & 1u) != 0; }
    std::string_view operator[](int id) const
    {
        if (!has(id)) return {};
        return text_.substr(at_[Index(id)], size_[Index(id)]);
    }
    int first() const { return first_; }
    int last() const { return last_; }
    // The first id present from `id` (0 to 63) up to 63, or -1.
    int NextBelow64(int id) const
    {
        const std::uint64_t from = present_[0] >> id;
        return from == 0 ? -1 : id + std::countr_zero(from);
    }

    void Reset(std::string_view text)
    {
        text_ = text;
        present_ = {};
        first_ = last_ = -1;
    }
    void Add(int id, std::size_t at, std::size_t size)
    {
        present_[Word(id)] |= std::uint64_t{1} << Bit(id);
        at_[Index(id)] = static_cast<std::uint16_t>(at);
        size_[Index(id)] = static_cast<std::uint8_t>(size);
        if (first_ < 0) first_ = id;
        last_ = id;
    }

  private:
    static std::size_t Index(int id) { return static_cast<std::size_t>(id); }
    static std::size_t Word(int id) { return Index(id) / 64; }
    static unsigned Bit(int id) { return static_cast<unsigned>(id) % 64; }

    std::string_view text_;
    std::array<std::uint64_t, 2> present_{};  // ids 0 to 99, a bit each
    // Payloads are judged to be at most BILMEX_PIX_CODE_LIMIT long before
    // they are split, and a field holds at most 99 characters.
    std::array<std::uint16_t, 100> at_;
    std::array<std::uint8_t, 100> size_;
    int first_ = -1;
    int last_ = -1;
};

// Two digits as a number, or -1.
int DigitPair(char tens, char units)
{
    if (!IsDigit(tens) || !IsDigit(units)) return -1;
    return (tens - '0') * 10 + (units - '0');
}

int TwoDigits(std::string_view text)
{
    return text.size() < 2 ? -1 : DigitPair(text[0], text[1]);
}

// Splits text into its fields, judging each id and length before the value
// is taken.
Verdict Split(std::string_view text, int parent, Fields& fields)
{
    fields.Reset(text);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.size() < 4) return Fault(BILMEX_PIX_LENGTH_PAST_END, parent, TwoDigits(rest));
        const int id = DigitPair(rest[0], rest[1]);
        const int length = DigitPair(rest[2], rest[3]);
        if (id < 0 || length <= 0) return Fault(BILMEX_PIX_MALFORMED, parent, id);
        if (rest.size() - 4 < static_cast<std::size_t>(length))
            return Fault(BILMEX_PIX_LENGTH_PAST_END, parent, id);
        if (fields.has(id)) return Fault(BILMEX_PIX_MALFORMED, parent, id);
        fields.Add(id, at + 4, static_cast<std::size_t>(length));
        at += 4 + static_cast<std::size_t>(length);
    }
    return {};
}

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The four hexadecimal digits of the CRC field, in either case.
std::optional<std::uint16_t> CrcValue(std::string_view text)
{
    if (text.size() != 4) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        const int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return static_cast<std::uint16_t>(value);
}

// Digits with up to two decimals after a ".": "10", "10.5", "10.50".
std::optional<std::int64_t> AmountCents(std::string_view text)
{
    if (text.size() > kAmountLimit) return std::nullopt;
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view decimals =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || !AllDigits(whole) || !AllDigits(decimals)) return std::nullopt;
    if (dot != std::string_view::npos && (decimals.empty() || decimals.size() > 2))
        return std::nullopt;
    std::int64_t cents = 0;
    for (char c : whole) cents = cents * 10 + (c - '0');
    cents *= 100;
    if (!decimals.empty()) cents += std::int64_t{decimals[0] - '0'} * 10;
    if (decimals.size() == 2) cents += decimals[1] - '0';
    return cents;
}

// Copies a field's text into the record, cut to fit.
void Copy(std::string_view text, char* buffer, std::size_t size)
{
    const std::size_t n = std::min(text.size(), size - 1);
    CopyShort(text.substr(0, n), buffer);
    buffer[n] = '\0';
}

template <std::size_t Size>
void Copy(std::string_view text, char (&buffer)[Size])
{
    Copy(text, buffer, Size);
}

// Codes 0 to 31 and 127; the loop has no early exit, so that the compiler
// may take the bytes many at a time.
bool HoldsControl(std::string_view text)
{
    unsigned char found = 0;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        found |= static_cast<unsigned char>((code < 32) | (code == 127));
    }
    return found != 0;
}

// The length, the characters and the structure of the payload, the place
// of 00 and 63, and the CRC.
Verdict JudgeFrame(std::string_view payload, Fields& fields)
{
    if (payload.size() > BILMEX_PIX_CODE_LIMIT) return {BILMEX_PIX_TOO_LONG};
    if (HoldsControl(payload)) return {BILMEX_PIX_BAD_CHARACTER};
    if (const Verdict split = Split(payload, -1, fields); !split.ok()) return split;
    if (!fields.has(kFormatIndicator)) return {BILMEX_PIX_MISSING_FIELD, kFormatIndicator};
    if (fields.first() != kFormatIndicator) return {BILMEX_PIX_MALFORMED, kFormatIndicator};
    if (!fields.has(kCrc)) return {BILMEX_PIX_MISSING_FIELD, kCrc};
    if (fields.last() != kCrc) return {BILMEX_PIX_MALFORMED, kCrc};
    // The CRC is taken over everything before its own four digits, "6304"
    // included.
    const std::optional<std::uint16_t> crc = CrcValue(fields[kCrc]);
    if (!crc || *crc != Crc16Ccitt(payload.substr(0, payload.size() - 4)))
        return {BILMEX_PIX_BAD_CRC, kCrc};
    return {};
}

// The Pix account template of 26 to 51: the one whose domain is the Pix
// domain. Every template there must be well formed; a second Pix one is
// refused. The templates are split in turn into the place the Pix one is
// not in, so that it stays where it was split.
Verdict FindPixAccount(const Fields& fields, Fields (&places)[2], const Fields*& account,
                       int& found)
{
    for (int id = fields.NextBelow64(kFirstAccount); id >= 0 && id <= kLastAccount;
         id = fields.NextBelow64(id + 1)) {
        Fields& parts = places[account == &places[0] ? 1 : 0];
        if (const Verdict split = Split(fields[id], id, parts); !split.ok()) return split;
        if (!parts.has(kDomain) || !SameLetters(parts[kDomain], kPixDomain)) continue;
        if (account != nullptr) return {BILMEX_PIX_BAD_FIELD, id, kDomain};
        account = &parts;
        found = id;
    }
    if (account == nullptr) return {BILMEX_PIX_MISSING_FIELD, kFirstAccount};
    return {};
}

Verdict ReadAccount(const Fields& fields, PixCodeInfo& info)
{
    Fields places[2];
    const Fields* found = nullptr;
    int id = -1;
    if (const Verdict verdict = FindPixAccount(fields, places, found, id); !verdict.ok())
        return verdict;
    const Fields& account = *found;
    if (account.has(kKey) && account.has(kLocation)) return {BILMEX_PIX_BAD_FIELD, id, kLocation};
    if (account.has(kLocation)) {
        // At most 77 characters: all that the template holds beside the
        // domain.
        info.dynamic = 1;
        Copy(account[kLocation], info.url);
    } else if (account.has(kKey)) {
        // The key must be in its stored form: the payer's bank looks it up
        // as it stands.
        const std::string_view value = account[kKey];
        const StoredPixKey key = ReadPixKeyText(value);
        if (key.kind == BILMEX_PIX_NOT_A_KEY || key.view() != value)
            return {BILMEX_PIX_BAD_KEY, id, kKey};
        info.keyKind = key.kind;
        Copy(value, info.key);
    } else {
        return {BILMEX_PIX_MISSING_FIELD, id, kKey};
    }
    if (account.has(kDescription)) Copy(account[kDescription], info.description);
    return {};
}

Verdict ReadInitiation(const Fields& fields, PixCodeInfo& info)
{
    if (!fields.has(kInitiation)) return {};
    const std::string_view value = fields[kInitiation];
    if (value != "11" && value != "12") return {BILMEX_PIX_BAD_FIELD, kInitiation};
    info.initiation = TwoDigits(value);
    return {};
}

// A mandatory field of a fixed value, or of a rule.
template <typename Rule>
Verdict Mandatory(const Fields& fields, int id, std::int32_t status, Rule rule)
{
    if (!fields.has(id)) return {BILMEX_PIX_MISSING_FIELD, id};
    if (!rule(fields[id])) return {status, id};
    return {};
}

Verdict ReadAmount(const Fields& fields, PixCodeInfo& info)
{
    if (!fields.has(kAmount)) return {};
    const std::optional<std::int64_t> cents = AmountCents(fields[kAmount]);
    if (!cents) return {BILMEX_PIX_BAD_AMOUNT, kAmount};
    info.hasAmount = 1;
    info.amountCents = *cents;
    return {};
}

Verdict ReadTxid(const Fields& fields, PixCodeInfo& info)
{
    if (!fields.has(kAdditional)) return {BILMEX_PIX_MISSING_FIELD, kAdditional};
    Fields parts;
    if (const Verdict split = Split(fields[kAdditional], kAdditional, parts); !split.ok())
        return split;
    if (!parts.has(kTxid)) return {BILMEX_PIX_MISSING_FIELD, kAdditional, kTxid};
    if (!IsTxid(parts[kTxid])) return {BILMEX_PIX_BAD_TXID, kAdditional, kTxid};
    Copy(parts[kTxid], info.txid);
    return {};
}

// Every field against its rule, in the order of the ids.
Verdict ReadFields(const Fields& fields, PixCodeInfo& info)
{
    const auto is = [](std::string_view expected) {
        return [expected](std::string_view value) { return value == expected; };
    };
    const auto upTo = [](std::size_t limit) {
        return [limit](std::string_view value) { return value.size() <= limit; };
    };
    const auto category = [](std::string_view value) {
        return value.size() == 4 && AllDigits(value);
    };
    Verdict verdict = Mandatory(fields, kFormatIndicator, BILMEX_PIX_BAD_FIELD, is("01"));
    // In the order of the ids; the first fault is the one named, and no
    // later field is read.
    if (verdict.ok()) verdict = ReadInitiation(fields, info);
    if (verdict.ok()) verdict = ReadAccount(fields, info);
    if (verdict.ok()) verdict = Mandatory(fields, kCategory, BILMEX_PIX_BAD_FIELD, category);
    if (verdict.ok()) verdict = Mandatory(fields, kCurrency, BILMEX_PIX_BAD_FIELD, is("986"));
    if (verdict.ok()) verdict = ReadAmount(fields, info);
    if (verdict.ok()) verdict = Mandatory(fields, kCountry, BILMEX_PIX_BAD_FIELD, is("BR"));
    if (verdict.ok()) verdict = Mandatory(fields, kName, BILMEX_PIX_BAD_NAME, upTo(kNameLimit));
    if (verdict.ok()) verdict = Mandatory(fields, kCity, BILMEX_PIX_BAD_CITY, upTo(kCityLimit));
    if (verdict.ok()) verdict = ReadTxid(fields, info);
    if (!verdict.ok()) return verdict;
    Copy(fields[kCategory], info.category);
    Copy(fields[kName], info.name);
    Copy(fields[kCity], info.city);
    return {};
}

// The record with the verdict and no field read: zero numbers and empty
// texts, cleared to their ends. It is written field by field (see
// ClearText).
PixCodeInfo BlankInfo(const Verdict& verdict)
{
    PixCodeInfo info;
    info.status = verdict.status;
    info.fault = verdict.fault;
    info.faultSub = verdict.faultSub;
    info.dynamic = 0;
    info.initiation = 0;
    info.keyKind = 0;
    info.hasAmount = 0;
    info.amountCents = 0;
    ClearText(info.key);
    ClearText(info.url);
    ClearText(info.description);
    ClearText(info.category);
    ClearText(info.name);
    ClearText(info.city);
    ClearText(info.txid);
    return info;
}

}  // namespace

PixCodeWriting WritePixPayload(const PixCodeRequest& request)
{
    // One record for every way out, so that it is made where the caller
    // keeps it rather than copied there.
    PixCodeWriting writing;
    const StoredPixKey key = ReadPixKeyText(request.key);
    const auto name = PayloadText<kNameLimit>(request.name);
    const auto city = PayloadText<kCityLimit>(request.city);
    const std::string_view txid = request.txid.empty() ? kNoTxid : request.txid;
    if (key.kind == BILMEX_PIX_NOT_A_KEY) {
        writing.status = BILMEX_PIX_BAD_KEY;
    } else if (!name) {
        writing.status = BILMEX_PIX_BAD_NAME;
    } else if (!city) {
        writing.status = BILMEX_PIX_BAD_CITY;
    } else if (request.amountCents < 0 || request.amountCents > kLargestAmountCents) {
        writing.status = BILMEX_PIX_BAD_AMOUNT;
    } else if (!IsTxid(txid)) {
        writing.status = BILMEX_PIX_BAD_TXID;
    } else {
        // The templates are written in place: their lengths are known first.
        PayloadWriter payload(writing.code.chars_.data());
        payload.AppendField(kFormatIndicator, "01");
        payload.AppendHead(kFirstAccount, FieldSize(kPixDomain) + FieldSize(key.view()));
        payload.AppendField(kDomain, kPixDomain);
        payload.AppendField(kKey, key.view());
        payload.AppendField(kCategory, "0000");
        payload.AppendField(kCurrency, "986");
        if (request.amountCents > 0) AppendAmount(payload, request.amountCents);
        payload.AppendField(kCountry, "BR");
        payload.AppendField(kName, name->view());
        payload.AppendField(kCity, city->view());
        payload.AppendHead(kAdditional, FieldSize(txid));
        payload.AppendField(kTxid, txid);
        payload.Append("6304");
        AppendHex4(payload, Crc16Ccitt(payload.view()));
        writing.code.size_ = payload.size();
    }
    return writing;
}

PixCodeInfo ReadPixPayload(std::string_view payload)
{
    const std::string_view text = TrimBlanks(payload);
    Fields fields;
    Verdict verdict = JudgeFrame(text, fields);
    PixCodeInfo info = BlankInfo({});
    if (verdict.ok()) verdict = ReadFields(fields, info);
    if (!verdict.ok()) info = BlankInfo(verdict);
    return info;
}

}  // namespace bilmex::detail

extern "C" int32_t WritePixCode(const char* key, const char* name, const char* city,
                                int64_t amountCents, const char* txid, char* code)
{
    using namespace bilmex::detail;
    // Texts longer than any field are cut well past the field's own limit,
    // so that what decides is the field's rule.
    constexpr std::size_t kTextLimit = BILMEX_PIX_KEY_TEXT_LIMIT + 1;
    const auto view = [](const char* text) {
        return text == nullptr ? std::string_view()
                               : std::string_view(text, BoundedLength(text, kTextLimit));
    };
    const PixCodeWriting writing =
        WritePixPayload({view(key), view(name), view(city), amountCents, view(txid)});
    writing.code.CopyTo(code, BILMEX_PIX_CODE_SIZE);
    return writing.status;
}

extern "C" int32_t ReadPixCode(const char* payload, PixCodeInfo* info)
{
    using namespace bilmex::detail;
    // Blanks around the payload are dropped before its length is judged, so
    // up to twice the limit is read; a longer text is too long at once.
    constexpr std::size_t kReadLimit = std::size_t{2} * BILMEX_PIX_CODE_LIMIT;
    const std::size_t length = BoundedLength(payload, kReadLimit + 1);
    if (length > kReadLimit) {
        *info = BlankInfo({BILMEX_PIX_TOO_LONG});
        return info->status;
    }
    *info = ReadPixPayload(std::string_view(payload, length));
    return info->status;
}
