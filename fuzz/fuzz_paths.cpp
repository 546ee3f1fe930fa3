// Path comparison and the choice of a stored shortcut template, on any
// input: SamePath against a byte-by-byte comparison in which only the ASCII
// letters A to Z pair with their small letters (so "@" and "`", "[" and "{",
// "\" and "|", or accented capitals and small letters stay apart), and
// FindTemplateFor against a walk over the six fixed program paths of the
// catalogue, written out again here, that takes the first one comparing
// equal. Paths are mostly the catalogue's own with some bytes flipped in
// case, cut or lengthened.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "setup/setup.h"

namespace {

constexpr std::string_view kTargetPaths[] = {
    "C:\\Tarv\\Zot\\Zot.exe",     "C:\\Tarv\\Wek\\Wek.exe", "C:\\Tarv\\Lumaret\\Lu0.exe",
    "C:\\Tarv\\Fenno\\Fenno.exe", "C:\\Tarv\\Nud\\Nud.exe", "C:\\Tarv\\Yorl\\Yorl.exe",
};
constexpr int kRows = 6;

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool ReferenceSamePath(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const bool casePair = IsAsciiLetter(a[i]) && IsAsciiLetter(b[i]) && (a[i] ^ b[i]) == 0x20;
        if (!casePair) return false;
    }
    return true;
}

// The row (0 to 5) whose path the target is, or -1.
int ReferenceRow(std::string_view target)
{
    for (int row = 0; row < kRows; ++row)
        if (ReferenceSamePath(target, kTargetPaths[row])) return row;
    return -1;
}

void CheckSamePath(const std::string& a, const std::string& b)
{
    const bool want = ReferenceSamePath(a, b);
    FUZZ_CHECK(setup::SamePath(a, b) == want && setup::SamePath(b, a) == want,
               "SamePath " + fuzz::Show(a) + " " + fuzz::Show(b) + " should be " +
                   (want ? "true" : "false"));
}

void CheckTemplate(const std::string& target)
{
    const int row = ReferenceRow(target);
    const auto got = setup::FindTemplateFor(target);
    FUZZ_CHECK(got.has_value() == (row >= 0),
               "FindTemplateFor " + fuzz::Show(target) + (row >= 0 ? " found none" : " found one"));
    if (row < 0) return;
    const setup::LinkTemplate want = setup::StoredTemplate(row + 1);
    FUZZ_CHECK(got->stored.data() == want.stored.data() && got->stored.size() == want.stored.size(),
               "FindTemplateFor " + fuzz::Show(target) + " did not give template " +
                   std::to_string(row + 1));
}

// Characters of the paths, the neighbours of the letter ranges, and a few
// accented letters whose capitals and small letters also differ by 32.
constexpr char kPathAlphabet[] = "C:\\TarvZotWekLumaetFnNudYorl0.exe@[`{|^_~ \xC9\xE9\xC7\xE7";

// Changes a path as a user, a file system or a short name might: bytes
// flipped by 32 (a case change for letters only), a byte replaced, or the
// path cut or lengthened.
std::string Mutated(FuzzedDataProvider& data, std::string path)
{
    const int changes = data.ConsumeIntegralInRange<int>(0, 4);
    for (int n = 0; n < changes; ++n) {
        const std::size_t at =
            data.ConsumeIntegralInRange<std::size_t>(0, path.empty() ? 0 : path.size() - 1);
        switch (data.ConsumeIntegralInRange<int>(0, 4)) {
            case 0:
            case 1:
                if (!path.empty()) path[at] = static_cast<char>(path[at] ^ 0x20);
                break;
            case 2:
                if (!path.empty()) path[at] = data.ConsumeIntegral<char>();
                break;
            case 3:
                path.resize(at);
                break;
            default:
                path.insert(at, 1,
                            kPathAlphabet[data.ConsumeIntegralInRange<std::size_t>(
                                0, sizeof kPathAlphabet - 2)]);
                break;
        }
    }
    return path;
}

std::string AnyPath(FuzzedDataProvider& data)
{
    if (data.ConsumeBool()) return fuzz::TypedText(data, kPathAlphabet, 40, 30);
    return std::string(kTargetPaths[data.ConsumeIntegralInRange<int>(0, kRows - 1)]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string a = AnyPath(data);
    const std::string b = data.ConsumeBool() ? Mutated(data, a) : AnyPath(data);
    CheckSamePath(a, b);
    CheckTemplate(a);
    CheckTemplate(b);
    return 0;
}
