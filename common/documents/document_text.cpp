// The typed texts the document routines read and the texts they write.
#include <cstring>

#include "common/detail/standard.h"
#include "common/documents/detail/documents.h"

namespace bilmex::detail {

std::optional<std::string_view> TypedText(const char* typed)
{
    if (typed == nullptr) return std::nullopt;
    const std::size_t length = BoundedLength(typed, BILMEX_TYPED_LIMIT + 1);
    if (length > BILMEX_TYPED_LIMIT) return std::nullopt;
    return std::string_view(typed, length);
}

char* WriteOut(std::string_view text, char* buffer)
{
    if (buffer == nullptr) return buffer;
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

std::string_view StateCodeOf(const char* state)
{
    if (state == nullptr) return {};
    return {state, BoundedLength(state, 3)};
}

std::optional<DocumentText> ZeroFilledDigits(std::string_view typed, std::size_t shortest,
                                             std::size_t length)
{
    const std::optional<DocumentText> digits = DigitsWithin<DocumentText::kCapacity>(typed);
    if (!digits || digits->size() < shortest || digits->size() > length) return std::nullopt;
    DocumentText filled;
    for (std::size_t i = digits->size(); i < length; ++i) filled.Append('0');
    filled.Append(digits->view());
    return filled;
}

}  // namespace bilmex::detail
