// The start mode read from the command line: the command text is what
// follows the program's name (which ends at the first blank outside quotes)
// and its blanks, and any text gives the standard decimal conversion with
// 32-bit wraparound, reading no byte past the text.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "setup/setup.h"

namespace {

// Independent reference: the value is kept modulo 2^32 in 64 bits.
std::int32_t ReferenceMode(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<std::uint64_t>(text[i] - '0')) & 0xFFFFFFFFu;
    if (negative) value = (0x100000000u - value) & 0xFFFFFFFFu;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Independent reference of the command text's start: the first blank (code
// 1 to 32) with an even number of quotes before it ends the name; a zero
// byte ends the line.
std::size_t ReferenceCommandTextStart(std::string_view line)
{
    std::size_t end = 0, quotes = 0;
    while (end < line.size()) {
        const auto c = static_cast<unsigned char>(line[end]);
        if (c <= ' ' && quotes % 2 == 0) break;
        if (c == '"') ++quotes;
        ++end;
    }
    while (end < line.size() && static_cast<unsigned char>(line[end]) <= ' ') ++end;
    return end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string_view all(reinterpret_cast<const char*>(bytes), size);
    const std::string_view text = all.substr(0, all.find('\0'));
    const fuzz::Buffer command = fuzz::HeapText(text);
    const std::int32_t mode = setup::StartModeFromText(command.data());
    const std::int32_t expected = ReferenceMode(text);
    FUZZ_CHECK(mode == expected, fuzz::Show(text) + " gave " + std::to_string(mode) +
                                     ", expected " + std::to_string(expected));
    FUZZ_CHECK(FUZZ_TEXT(command) == text, "the command text was changed");

    // The same bytes as a whole command line.
    const char* commandText = setup::CommandTextOf(command.data());
    const std::size_t start = ReferenceCommandTextStart(text);
    FUZZ_CHECK(commandText == command.data() + start,
               fuzz::Show(text) + ": command text at " +
                   std::to_string(commandText - command.data()) + ", expected " +
                   std::to_string(start));
    return 0;
}
