// Answers questions on the document numbers on standard input, one a line,
// fields separated by tabs, with the library's routines, for the script that
// holds them against the npm peers. Questions and answers:
//   ie STATE TEXT | pis TEXT | voter TEXT | cnh TEXT | renavam TEXT |
//   court TEXT | key TEXT            1 or 0
//   plate TEXT                       the layout (0, 1, 2) and the Mercosul form, or "-"
//   phone TEXT                       the kind (0, 1 landline, 2 mobile)
//   cep TEXT                         the state, or "-"
//   complete FAMILY STATE DIGITS PLACES
//                                    the first number (digits in order) that
//                                    differs from DIGITS only at the places
//                                    (a comma list) and is valid, or "-"
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"

namespace {

using namespace bilmex::detail;

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

bool ValidDigits(const std::string& family, const std::string& state, const std::string& digits)
{
    if (family == "ie") return IsValidStateRegistrationNumber(state, digits);
    if (family == "pis") return IsValidPisDigits(digits);
    if (family == "voter") return IsValidVoterCardDigits(digits);
    if (family == "cnh") return IsValidCnhDigits(digits);
    if (family == "renavam") return IsValidRenavamDigits(digits);
    if (family == "court") return IsValidCourtCaseDigits(digits);
    if (family == "key") return IsValidInvoiceKeyChars(digits);
    return false;
}

// Every combination of digits at the places, in order, until one is valid.
std::string Complete(const std::string& family, const std::string& state, std::string digits,
                     const std::string& placeList)
{
    std::vector<std::size_t> places;
    std::stringstream in(placeList);
    std::string place;
    while (std::getline(in, place, ',')) places.push_back(std::stoul(place));
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < places.size(); ++i) combinations *= 10;
    for (std::size_t n = 0; n < combinations; ++n) {
        std::size_t rest = n;
        for (const std::size_t p : places) {
            digits[p] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        if (ValidDigits(family, state, digits)) return digits;
    }
    return "-";
}

std::string Answer(const std::vector<std::string>& f)
{
    if (f.empty()) return "?";
    const std::string& q = f[0];
    const std::string text = f.size() > 1 ? f.back() : "";
    if (q == "ie" && f.size() == 3)
        return std::to_string(IsValidStateRegistration(f[1].c_str(), text.c_str(), 0));
    if (q == "pis") return std::to_string(IsValidPis(text.c_str()));
    if (q == "voter") return std::to_string(IsValidVoterCard(text.c_str()));
    if (q == "cnh") return std::to_string(IsValidCnh(text.c_str()));
    if (q == "renavam") return std::to_string(IsValidRenavam(text.c_str()));
    if (q == "court") return std::to_string(IsValidCourtCase(text.c_str()));
    if (q == "key") return std::to_string(IsValidInvoiceKey(text.c_str()));
    if (q == "phone") return std::to_string(PhoneKind(text.c_str()));
    if (q == "plate") {
        char converted[BILMEX_PLATE_SIZE];
        ConvertPlateToMercosul(text.c_str(), converted);
        return std::to_string(PlateLayout(text.c_str())) + " " +
               (converted[0] != '\0' ? converted : "-");
    }
    if (q == "cep") {
        char state[3];
        CepState(text.c_str(), state);
        return state[0] != '\0' ? state : "-";
    }
    if (q == "complete" && f.size() == 5) return Complete(f[1], f[2], f[3], f[4]);
    return "?";
}

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) std::cout << Answer(Fields(line)) << '\n';
    return 0;
}
