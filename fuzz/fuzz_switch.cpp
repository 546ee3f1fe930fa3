// ParseSwitch on any argument, against the suite's own switch table and
// against random tables, held against a reference that reads the table one
// character at a time exactly as the rules say. The argument lies in a
// buffer of exactly its length + 1.
#include <cctype>
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "common/detail/standard.h"
#include "fuzz/fuzz_support.h"

namespace {

using bilmex::detail::DecimalToInt;

struct SwitchResult {
    std::string text;
    std::int32_t length;
    std::int32_t code;
    std::int32_t ask;
};

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

SwitchResult ReferenceSwitch(const std::string& arg, std::int32_t code, std::int32_t width,
                             std::string_view table)
{
    SwitchResult r{arg, static_cast<std::int32_t>(arg.size()), code, 0};
    if (arg.size() >= 6 && arg[0] == '/' && (arg[1] == 'p' || arg[1] == 'P') && arg[5] == '=') {
        r.code = DecimalToInt(std::string_view(arg).substr(2));
        r.text = arg.substr(6);
        r.length = static_cast<std::int32_t>(r.text.size());
    } else if (!arg.empty() && arg[0] == '/') {
        std::size_t start = 0, nameLength = 0;
        std::int32_t entryCode = 0, entryWidth = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const char c = table[i];
            if (c == ',') {
                start = i + 1;
                nameLength = 0;
                entryCode = entryWidth = 0;
            } else if (c == '[') {
                nameLength = i - start;
                entryCode = DecimalToInt(table.substr(i + 1));
            } else if (c == '-') {
                entryWidth = DecimalToInt(table.substr(i + 1));
            } else if (c == ']') {
                const std::string_view typed = std::string_view(arg).substr(1);
                if (typed.size() < nameLength ||
                    !SameIgnoringAsciiCase(typed.substr(0, nameLength),
                                           table.substr(start, nameLength)))
                    continue;
                std::size_t cut = 1 + nameLength;
                if (cut < arg.size() && arg[cut] == ' ') ++cut;
                r.code = entryCode;
                r.text = arg.substr(cut);
                r.length = static_cast<std::int32_t>(r.text.size());
                width = entryWidth;
                break;
            }
        }
    }
    if (width > 0 && r.length > 0 && r.text[static_cast<std::size_t>(r.length) - 1] == '?') {
        r.text.erase(static_cast<std::size_t>(r.length) - 1, 1);
        r.length = width;
        r.ask = 1;
    }
    return r;
}

// Pieces that tables and arguments are built from, so that names match often.
std::string Pieces(FuzzedDataProvider& data, std::size_t count)
{
    static const char* const pieces[] = {
        "nome", "NOME", "data", "cod", "p",  "P",  "/", "[",    "]",  "-", ",",          "?",
        " ",    "=",    "1",    "40",  "-7", "12", "x", "\xE7", "\t", "",  "99999999999"};
    std::string text;
    const std::size_t n = data.ConsumeIntegralInRange<std::size_t>(0, count);
    for (std::size_t i = 0; i < n; ++i)
        text += pieces[data.ConsumeIntegralInRange<std::size_t>(0, std::size(pieces) - 1)];
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const int shape = data.ConsumeIntegralInRange<int>(0, 3);
    const std::string table = shape == 0
                                  ? std::string("nome[1-40],data[2-10],cod[3]")
                                  : (shape == 1 ? fuzz::TextUpTo(data, 64) : Pieces(data, 16));
    const std::int32_t width = data.ConsumeBool()
                                   ? data.ConsumeIntegral<std::int32_t>()
                                   : data.ConsumeIntegralInRange<std::int32_t>(-1, 50);
    const std::string argTail = shape == 1 ? fuzz::TextUpTo(data, 64) : Pieces(data, 8);
    const std::string arg = (data.ConsumeBool() ? "/" : "") + argTail;

    fuzz::Buffer argBuffer = fuzz::HeapText(arg);
    const fuzz::Buffer tableBuffer = fuzz::HeapText(table);
    const std::int32_t codeBefore = -123456789;
    std::int32_t length = static_cast<std::int32_t>(arg.size());
    std::int32_t code = codeBefore;
    std::int32_t ask = 0x5A5A5A5A;
    ParseSwitch(argBuffer.data(), &length, &code, &ask, width, tableBuffer.data());

    const SwitchResult want = ReferenceSwitch(arg, codeBefore, width, table);
    const std::string context = "arg " + fuzz::Show(arg) + " table " + fuzz::Show(table) +
                                " width " + std::to_string(width);
    FUZZ_CHECK(
        FUZZ_TEXT(argBuffer) == want.text,
        context + ": text " + fuzz::Show(FUZZ_TEXT(argBuffer)) + ", want " + fuzz::Show(want.text));
    FUZZ_CHECK(length == want.length, context + ": length " + std::to_string(length) + ", want " +
                                          std::to_string(want.length));
    FUZZ_CHECK(code == want.code,
               context + ": code " + std::to_string(code) + ", want " + std::to_string(want.code));
    FUZZ_CHECK(ask == want.ask,
               context + ": ask " + std::to_string(ask) + ", want " + std::to_string(want.ask));
    FUZZ_CHECK(FUZZ_TEXT(tableBuffer) == table, context + ": the table was changed");
    return 0;
}
