// The state registration of every state on any typed text, held against a
// reference written out plainly, one function per state, from each state's
// published rule: the reference puts the check digits a number's other
// digits call for into their places, and a number is valid when that
// changes nothing. Half of the inputs are made valid that way first, so the
// valid paths are walked as often as the refused ones.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_documents.h"

namespace {

int D(const std::string& n, std::size_t i)
{
    return n[i] - '0';
}

// The sum of the digits from `from` on, with the weights in order.
int Sum(const std::string& n, std::initializer_list<int> weights, std::size_t from = 0)
{
    int sum = 0;
    for (const int w : weights) sum += D(n, from++) * w;
    return sum;
}

// 11 less the rest, 0 for a rest of 0 or 1.
int Common(int sum)
{
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

std::string Put(std::string n, std::size_t i, int digit)
{
    n[i] = static_cast<char>('0' + digit);
    return n;
}

bool Begins(const std::string& n, const char* two)
{
    return n.compare(0, 2, two) == 0;
}

long Value(const std::string& n, std::size_t from, std::size_t count)
{
    return std::stol(n.substr(from, count));
}

// Each function gives the number with its check digits recomputed, or the
// empty text when its length or fixed digits are not the state's.
std::string Acre(std::string n, const char* prefix)
{
    if (n.size() != 13 || !Begins(n, prefix)) return "";
    n = Put(n, 11, Common(Sum(n, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    return Put(n, 12, Common(Sum(n, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// 10 times the sum, modulo 11; 10 gives 0.
int TimesTen(int sum)
{
    const int d = sum * 10 % 11;
    return d == 10 ? 0 : d;
}

std::string Alagoas(const std::string& n)
{
    if (n.size() != 9 || !Begins(n, "24") || std::string("03578").find(n[2]) == std::string::npos)
        return "";
    return Put(n, 8, TimesTen(Sum(n, {9, 8, 7, 6, 5, 4, 3, 2})));
}

std::string Amapa(const std::string& n)
{
    if (n.size() != 9 || !Begins(n, "03")) return "";
    const long base = Value(n, 0, 8);
    int p = 0, d = 0;
    if (base >= 3000001 && base <= 3017000) {
        p = 5;
    } else if (base >= 3017001 && base <= 3019022) {
        p = 9;
        d = 1;
    } else if (base < 3019023) {
        return "";
    }
    int digit = 11 - (p + Sum(n, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (digit == 10) digit = 0;
    if (digit == 11) digit = d;
    return Put(n, 8, digit);
}

std::string Amazonas(const std::string& n)
{
    if (n.size() != 9) return "";
    const int sum = Sum(n, {9, 8, 7, 6, 5, 4, 3, 2});
    if (sum < 11) return 11 - sum > 9 ? "" : Put(n, 8, 11 - sum);
    return Put(n, 8, sum % 11 <= 1 ? 0 : 11 - sum % 11);
}

std::string Bahia(std::string n)
{
    if (n.size() != 8 && n.size() != 9) return "";
    const char deciding = n.size() == 8 ? n[0] : n[1];
    const bool ten = std::string("0123458").find(deciding) != std::string::npos;
    auto digit = [ten](int sum) {
        if (ten) return sum % 10 == 0 ? 0 : 10 - sum % 10;
        return sum % 11 < 2 ? 0 : 11 - sum % 11;
    };
    if (n.size() == 8) {
        n = Put(n, 7, digit(Sum(n, {7, 6, 5, 4, 3, 2})));
        return Put(n, 6, digit(Sum(n, {8, 7, 6, 5, 4, 3}) + D(n, 7) * 2));
    }
    n = Put(n, 8, digit(Sum(n, {8, 7, 6, 5, 4, 3, 2})));
    return Put(n, 7, digit(Sum(n, {9, 8, 7, 6, 5, 4, 3}) + D(n, 8) * 2));
}

// 11 less the rest; 10 and 11 give 0.
std::string NineDigits(const std::string& n)
{
    if (n.size() != 9) return "";
    const int d = 11 - Sum(n, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return Put(n, 8, d >= 10 ? 0 : d);
}

std::string NineDigitsBeginning(const std::string& n, const char* prefix)
{
    if (!Begins(n, prefix)) return "";
    return NineDigits(n);
}

std::string Goias(const std::string& n)
{
    if (n.size() != 9) return "";
    const long two = Value(n, 0, 2);
    if (two != 10 && two != 11 && two != 15 && (two < 20 || two > 29)) return "";
    const long base = Value(n, 0, 8);
    const int r = Sum(n, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int digit = 11 - r;
    if (r == 0) digit = 0;
    if (r == 1) digit = base >= 10103105 && base <= 10119997 ? 1 : 0;
    return Put(n, 8, digit);
}

std::string MatoGrosso(std::string n)
{
    if (n.size() < 9 || n.size() > 11) return "";
    n = std::string(11 - n.size(), '0') + n;
    return Put(n, 10, Common(Sum(n, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

std::string MatoGrossoDoSul(const std::string& n)
{
    if (n.size() != 9 || !Begins(n, "28")) return "";
    const int r = Sum(n, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const int t = 11 - r;
    return Put(n, 8, r == 0 || t > 9 ? 0 : t);
}

std::string MinasGerais(std::string n)
{
    if (n.size() != 13) return "";
    // A 0 after the city's code, weights 1 and 2 in turn, figures summed.
    const std::string worked = n.substr(0, 3) + "0" + n.substr(3, 8);
    int figures = 0;
    for (std::size_t i = 0; i < worked.size(); ++i) {
        const int product = D(worked, i) * (i % 2 == 0 ? 1 : 2);
        figures += product / 10 + product % 10;
    }
    n = Put(n, 11, (figures + 9) / 10 * 10 - figures);
    return Put(n, 12, Common(Sum(n, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

std::string Parana(std::string n)
{
    if (n.size() != 10) return "";
    n = Put(n, 8, Common(Sum(n, {3, 2, 7, 6, 5, 4, 3, 2})));
    return Put(n, 9, Common(Sum(n, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

// 11 less the rest, less 10 when it is 10 or 11.
int LessTen(int sum)
{
    const int d = 11 - sum % 11;
    return d > 9 ? d - 10 : d;
}

std::string Pernambuco(std::string n)
{
    if (n.size() == 14) return Put(n, 13, LessTen(Sum(n, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
    if (n.size() != 9) return "";
    n = Put(n, 7, Common(Sum(n, {8, 7, 6, 5, 4, 3, 2})));
    return Put(n, 8, Common(Sum(n, {9, 8, 7, 6, 5, 4, 3, 2})));
}

std::string RioDeJaneiro(const std::string& n)
{
    if (n.size() != 8) return "";
    return Put(n, 7, Common(Sum(n, {2, 7, 6, 5, 4, 3, 2})));
}

std::string RioGrandeDoNorte(const std::string& n)
{
    if (!Begins(n, "20")) return "";
    if (n.size() == 9) return Put(n, 8, TimesTen(Sum(n, {9, 8, 7, 6, 5, 4, 3, 2})));
    if (n.size() == 10) return Put(n, 9, TimesTen(Sum(n, {10, 9, 8, 7, 6, 5, 4, 3, 2})));
    return "";
}

std::string RioGrandeDoSul(const std::string& n)
{
    if (n.size() != 10) return "";
    const int d = 11 - Sum(n, {2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return Put(n, 9, d >= 10 ? 0 : d);
}

std::string Rondonia(const std::string& n)
{
    if (n.size() == 14) return Put(n, 13, LessTen(Sum(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    if (n.size() == 9) return Put(n, 8, LessTen(Sum(n, {6, 5, 4, 3, 2}, 3)));
    return "";
}

std::string Roraima(const std::string& n)
{
    if (n.size() != 9 || !Begins(n, "24")) return "";
    return Put(n, 8, Sum(n, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

// Industry and trade: 12 digits; a rural producer: P and 12.
std::string SaoPaulo(std::string n)
{
    const bool rural = !n.empty() && n[0] == 'P';
    std::string digits = rural ? n.substr(1) : n;
    if (digits.size() != 12) return "";
    digits = Put(digits, 8, Sum(digits, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10);
    if (rural) return "P" + digits;
    return Put(digits, 11, Sum(digits, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

std::string Tocantins(const std::string& n)
{
    if (n.size() == 9) return Put(n, 8, Common(Sum(n, {9, 8, 7, 6, 5, 4, 3, 2})));
    if (n.size() != 11) return "";
    const std::string kind = n.substr(2, 2);
    if (kind != "01" && kind != "02" && kind != "03" && kind != "99") return "";
    return Put(n, 10, Common(D(n, 0) * 9 + D(n, 1) * 8 + Sum(n, {7, 6, 5, 4, 3, 2}, 4)));
}

const char* const kStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                               "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                               "RS", "RO", "RR", "SC", "SP", "SE", "TO", "XX", "s",  "spx"};

std::string Completed(const std::string& state, const std::string& n)
{
    if (state == "AC") return Acre(n, "01");
    if (state == "AL") return Alagoas(n);
    if (state == "AP") return Amapa(n);
    if (state == "AM") return Amazonas(n);
    if (state == "BA") return Bahia(n);
    if (state == "CE" || state == "PB" || state == "PI" || state == "SE" || state == "ES" ||
        state == "SC")
        return NineDigits(n);
    if (state == "DF") return Acre(n, "07");
    if (state == "GO") return Goias(n);
    if (state == "MA") return NineDigitsBeginning(n, "12");
    if (state == "MT") return MatoGrosso(n);
    if (state == "MS") return MatoGrossoDoSul(n);
    if (state == "MG") return MinasGerais(n);
    if (state == "PA") return Begins(n, "75") ? NineDigits(n) : NineDigitsBeginning(n, "15");
    if (state == "PR") return Parana(n);
    if (state == "PE") return Pernambuco(n);
    if (state == "RJ") return RioDeJaneiro(n);
    if (state == "RN") return RioGrandeDoNorte(n);
    if (state == "RS") return RioGrandeDoSul(n);
    if (state == "RO") return Rondonia(n);
    if (state == "RR") return Roraima(n);
    if (state == "SP") return SaoPaulo(n);
    if (state == "TO") return Tocantins(n);
    return "";
}

std::string Capitals(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The bare number a typed text stands for: a rural producer's P and digits
// in Sao Paulo when its first letter or digit is a P, else its digits.
std::string BareOf(const std::string& state, const std::string& typed)
{
    const std::string chars = fuzz::LettersAndDigitsOf(typed);
    if (state == "SP" && !chars.empty() && chars[0] == 'P') return "P" + fuzz::DigitsOf(chars);
    return fuzz::DigitsOf(typed);
}

bool Valid(const std::string& state, const std::string& bare)
{
    const std::string completed = Completed(state, bare);
    if (completed.empty()) return false;
    // 11094402 takes 0 or 1 in Goias.
    if (state == "GO" && bare.substr(0, 8) == "11094402" && (bare[8] == '0' || bare[8] == '1'))
        return true;
    // Mato Grosso's shorter numbers are compared with their zeros.
    return completed == std::string(completed.size() - bare.size(), '0') + bare;
}

// A valid number as it is written: Mato Grosso's with its zeros.
std::string Padded(const std::string& state, const std::string& bare)
{
    if (state == "MT") return std::string(11 - bare.size(), '0') + bare;
    return bare;
}

// The field reads the control's first 24 characters.
void CheckField(const std::string& state, const std::string& typed, int32_t exemption)
{
    const std::string head = typed.substr(0, 24);
    const std::string shown = FUZZ_WRITTEN(BILMEX_STATE_REGISTRATION_SIZE, [&](char* b) {
        return FormatStateRegistration(state.c_str(), head.c_str(), exemption, b);
    });
    const bool clear = exemption > 0;
    fuzz::CheckFieldEdit(bilmex::detail::NormaliseStateRegistrationField(
                             state, typed, bilmex::detail::ExemptionOf(exemption), clear),
                         IsValidStateRegistration(state.c_str(), head.c_str(), exemption) == 1,
                         shown, clear, "StateRegistrationField " + state + " " + fuzz::Show(typed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string stateText =
        kStates[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kStates) - 1)];
    const std::string state = Capitals(stateText);
    const bool makeValid = data.ConsumeBool();
    const int32_t exemption = data.ConsumeIntegralInRange<int32_t>(-1, 2);
    std::string typed = fuzz::TypedText(data, "0123456789.-/ pPIiSENTO", 120, 40);
    if (makeValid) {
        const std::string bare = BareOf(state, typed);
        const std::string completed = Completed(state, bare);
        if (!completed.empty() && completed.size() == bare.size())
            typed = fuzz::WithDigits(typed, fuzz::DigitsOf(completed));
    }

    const std::string context = state + " " + fuzz::Show(typed);
    const bool exempt = exemption != 0 && fuzz::LettersAndDigitsOf(typed) == "ISENTO" &&
                        stateText.size() == 2 && state != "XX";
    const std::string bare = BareOf(state, typed);
    const bool valid = typed.size() <= fuzz::kTypedLimit &&
                       (exempt || (stateText.size() == 2 && Valid(state, bare)));

    CheckField(stateText, typed, exemption);
    const char* st = stateText.c_str();
    const char* text = typed.c_str();
    FUZZ_CHECK(IsValidStateRegistration(st, text, exemption) == (valid ? 1 : 0),
               "IsValidStateRegistration " + context);
    const std::string normalised = FUZZ_WRITTEN(BILMEX_STATE_REGISTRATION_SIZE, [&](char* b) {
        return NormaliseStateRegistration(st, text, exemption, b);
    });
    const std::string shown = FUZZ_WRITTEN(BILMEX_STATE_REGISTRATION_SIZE, [&](char* b) {
        return FormatStateRegistration(st, text, exemption, b);
    });
    if (!valid) {
        FUZZ_CHECK(normalised.empty() && shown.empty(), "refused " + context);
        return 0;
    }
    const std::string expected = exempt ? "ISENTO" : Padded(state, bare);
    FUZZ_CHECK(normalised == expected, "NormaliseStateRegistration " + context + " gave " +
                                           fuzz::Show(normalised) + ", not " +
                                           fuzz::Show(expected));
    // The mask holds the same characters, and reads back as the same number.
    FUZZ_CHECK(fuzz::LettersAndDigitsOf(shown) == expected,
               "FormatStateRegistration " + context + " gave " + fuzz::Show(shown));
    FUZZ_CHECK(IsValidStateRegistration(st, shown.c_str(), exemption) == 1,
               "the mask of " + context + " reads back invalid");
    return 0;
}
