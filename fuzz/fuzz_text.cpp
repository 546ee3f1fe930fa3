// The in-place text routines on any text: FirstCharAboveFive, FoldText,
// ControlsToSpaces, TrimRight and PadRight, each in a buffer of exactly the
// size the caller is told to give (PadRight: n + 1 characters). FoldText
// runs on each of its paths in turn and must give the scalar path's text.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/bilmex.h"
#include "common/text/detail/text_paths.h"
#include "fuzz/fuzz_support.h"

namespace {

void CheckFirstCharAboveFive(const std::string& text)
{
    const fuzz::Buffer buffer = fuzz::HeapText(text);
    const int want = !text.empty() && text[0] >= 0x36 && text[0] <= 0x7F ? 1 : 0;
    FUZZ_CHECK(FirstCharAboveFive(buffer.data()) == want, "FirstCharAboveFive " + fuzz::Show(text));
}

// At any place in its buffer, so that the blocks around the text vary.
void CheckFoldTextOnEachPath(const std::string& text, std::size_t offset)
{
    fuzz::Buffer reference = fuzz::HeapText(text);
    bilmex::detail::scalar::FoldText(reference.data());
    for (const bilmex::detail::TextPath path : bilmex::detail::kTextPaths) {
        if (!bilmex::detail::UseTextPath(path)) continue;
        fuzz::Buffer buffer(offset + text.size() + 1);
        char* at = buffer.data() + offset;
        std::memcpy(at, text.data(), text.size());
        at[text.size()] = '\0';
        FUZZ_CHECK(FoldText(at) == at, "FoldText returns its buffer");
        FUZZ_CHECK(
            std::string_view(at) == FUZZ_TEXT(reference),
            std::string(bilmex::detail::TextPathName(path)) + " FoldText " + fuzz::Show(text));
        for (std::size_t i = 0; i < offset; ++i)
            FUZZ_CHECK(buffer.data()[i] == 0x5A, "FoldText wrote before the text");
    }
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
    const std::size_t offset = data.ConsumeIntegralInRange<std::size_t>(0, 63);
    CheckFirstCharAboveFive(text);
    CheckFoldTextOnEachPath(text, offset);
    CheckControlsToSpaces(text);
    CheckTrimRight(text);
    // The caller's buffer holds the text or n + 1 characters, whichever is more.
    CheckPadRight(text, n);
    return 0;
}
