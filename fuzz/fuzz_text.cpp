// The in-place text routines on any text: FirstCharAboveFive, FoldText,
// ControlsToSpaces, TrimRight and PadRight, each in a buffer of exactly the
// size the caller is told to give (PadRight: n + 1 characters).
#include <cstdint>
#include <string>

#include "bilmex.h"
#include "fuzz_support.h"

namespace {

void CheckFirstCharAboveFive(const std::string& text)
{
    const fuzz::Buffer buffer = fuzz::HeapText(text);
    const int want = !text.empty() && text[0] >= 0x36 && text[0] <= 0x7F ? 1 : 0;
    FUZZ_CHECK(FirstCharAboveFive(buffer.data()) == want, "FirstCharAboveFive " + fuzz::Show(text));
}

void CheckControlsToSpaces(const std::string& text)
{
    fuzz::Buffer buffer = fuzz::HeapText(text);
    FUZZ_CHECK(ControlsToSpaces(buffer.data()) == buffer.data(), "returns its buffer");
    std::string want = text;
    for (char& c : want)
        if (c >= 1 && c <= 31) c = ' ';
    FUZZ_CHECK(FUZZ_TEXT(buffer) == want, "ControlsToSpaces " + fuzz::Show(text));
}

void CheckTrimRight(const std::string& text)
{
    fuzz::Buffer buffer = fuzz::HeapText(text);
    FUZZ_CHECK(TrimRight(buffer.data()) == buffer.data(), "returns its buffer");
    std::string want = text;
    while (!want.empty() && want.back() == ' ') want.pop_back();
    FUZZ_CHECK(FUZZ_TEXT(buffer) == want, "TrimRight " + fuzz::Show(text));
}

// PadRight writes exactly n characters and its terminator into n + 1.
void CheckPadRight(const std::string& text, std::int32_t n)
{
    const auto width = static_cast<std::size_t>(n);
    fuzz::Buffer buffer = fuzz::HeapText(text, width + 1);
    FUZZ_CHECK(PadRight(buffer.data(), n) == buffer.data(), "returns its buffer");
    std::string want = text.substr(0, width);
    want.resize(width, ' ');
    FUZZ_CHECK(FUZZ_TEXT(buffer) == want, "PadRight " + fuzz::Show(text) + " to " +
                                              std::to_string(n) + " gave " +
                                              fuzz::Show(FUZZ_TEXT(buffer)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::int32_t n = data.ConsumeIntegralInRange<std::int32_t>(0, 300);
    const std::string text = fuzz::TextUpTo(data, 256);
    CheckFirstCharAboveFive(text);
    CheckControlsToSpaces(text);
    CheckTrimRight(text);
    // The caller's buffer holds the text or n + 1 characters, whichever is more.
    CheckPadRight(text, n);
    return 0;
}
