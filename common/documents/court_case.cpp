// The court case number of the whole judiciary (Resolucao CNJ 65/2008):
// NNNNNNN-DD.AAAA.J.TR.OOOO.
#include <array>

#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

constexpr std::size_t kCaseDigits = 20;
// The zeros before the sequence may be hidden (art. 1, paragraph 1): the
// check digits, year, segment, court and unit, and one digit of the sequence.
constexpr std::size_t kShortestCase = 14;

// Where the fields stand in the 20 digits.
constexpr std::size_t kCheckAt = 7;     // DD
constexpr std::size_t kSegmentAt = 13;  // J
constexpr std::size_t kCourtAt = 14;    // TR

struct CourtRange {
    int low;
    int high;
};

// The courts (TR) of each segment (J), art. 1, paragraphs 4 and 5: 00 for
// the higher courts and the CNJ, 90 for the councils of the federal and the
// labour courts, else the court's number.
struct Segment {
    int segment;
    std::array<CourtRange, 3> courts;
    std::size_t count;
};
constexpr Segment kSegments[] = {
    {1, {{{0, 0}}}, 1},                        // Supremo Tribunal Federal
    {2, {{{0, 0}}}, 1},                        // Conselho Nacional de Justica
    {3, {{{0, 0}}}, 1},                        // Superior Tribunal de Justica
    {4, {{{1, 6}, {90, 90}}}, 2},              // the six federal regions (the 6th by
                                               // Resolucao CNJ 477/2022) and the CJF
    {5, {{{0, 0}, {1, 24}, {90, 90}}}, 3},     // TST, the 24 labour regions, CSJT
    {6, {{{0, 0}, {1, 27}}}, 2},               // TSE and the 27 electoral courts
    {7, {{{0, 0}, {1, 12}}}, 2},               // STM and the 12 military circuits
    {8, {{{1, 27}}}, 1},                       // the 27 courts of the states and DF
    {9, {{{13, 13}, {21, 21}, {26, 26}}}, 3},  // the military courts of MG, RS and SP
};

int Number(std::string_view digits, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + (digits[at + i] - '0');
    return value;
}

bool CourtExists(int segment, int court)
{
    for (const Segment& s : kSegments) {
        if (s.segment != segment) continue;
        for (std::size_t i = 0; i < s.count; ++i)
            if (court >= s.courts[i].low && court <= s.courts[i].high) return true;
    }
    return false;
}

// ISO 7064 MOD 97-10 as the resolution computes it: 98 less
// the rest of the number with 00 in place of the check digits and moved to
// its end. The other 18 digits fit in 64 bits. The check digits are that
// number, 02 to 98; the values that only leave the same rest (00 for 97, 01
// for 98, 99 for 02) are no check digits of an issued number.
bool CheckDigitsAgree(std::string_view digits)
{
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < kCaseDigits; ++i)
        if (i != kCheckAt && i != kCheckAt + 1)
            number = number * 10u + static_cast<std::uint64_t>(digits[i] - '0');
    const std::uint64_t rest = number % 97u * 100u % 97u;
    return static_cast<std::uint64_t>(Number(digits, kCheckAt, 2)) == 98u - rest;
}

}  // namespace

bool IsValidCourtCaseDigits(std::string_view digits)
{
    if (digits.size() != kCaseDigits) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return CourtExists(Number(digits, kSegmentAt, 1), Number(digits, kCourtAt, 2)) &&
           CheckDigitsAgree(digits);
}

std::optional<Document> ReadCourtCase(std::string_view typed)
{
    const std::optional<DocumentText> digits = ZeroFilledDigits(typed, kShortestCase, kCaseDigits);
    if (!digits || !IsValidCourtCaseDigits(digits->view())) return std::nullopt;
    return Document{*digits,
                    Masked<DocumentText::kCapacity>(digits->view(), "ddddddd-dd.dddd.d.dd.dddd")};
}

}  // namespace bilmex::detail

using namespace bilmex::detail;

extern "C" int32_t IsValidCourtCase(const char* typed)
{
    return IsValidTyped(typed, ReadCourtCase);
}

extern "C" char* NormaliseCourtCase(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadCourtCase, Written::kBare, buffer);
}

extern "C" char* FormatCourtCase(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadCourtCase, Written::kShown, buffer);
}
