// Helpers of the document-number fuzz targets: the C routines called with
// buffers of exactly their documented size, and plain forms of what the
// references need from a typed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/documents/detail/documents.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

// What a writer put into a buffer of exactly `size` bytes of garbage; the
// terminator must lie inside it and the buffer must come back.
template <typename Writer>
std::string Written(std::size_t size, Writer write, const char* file, int line)
{
    const Buffer buffer(size);
    if (write(buffer.data()) != buffer.data())
        Fail(file, line, "writer's result", "not the buffer");
    return std::string(buffer.Text(file, line));
}
#define FUZZ_WRITTEN(size, writer) ::fuzz::Written((size), (writer), __FILE__, __LINE__)

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline std::string DigitsOf(std::string_view text)
{
    std::string digits;
    for (char c : text)
        if (IsDigit(c)) digits += c;
    return digits;
}

// The ASCII letters in capitals and the digits, in order.
inline std::string LettersAndDigitsOf(std::string_view text)
{
    std::string chars;
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (IsDigit(c) || (c >= 'A' && c <= 'Z')) chars += c;
    }
    return chars;
}

// The text with its digits replaced, in order, by those given (as many as
// it has), so that a reference can make a typed text valid and keep its
// separators where the fuzzer put them.
inline std::string WithDigits(std::string_view text, std::string_view digits)
{
    std::string out(text);
    std::size_t next = 0;
    for (char& c : out)
        if (IsDigit(c) && next < digits.size()) c = digits[next++];
    return out;
}

// The typed texts the routines read: none beyond 100 characters.
constexpr std::size_t kTypedLimit = 100;

// A dialog field's edit against what the C routines made of the characters
// the field reads: the mask of a valid number, else the empty text or
// nothing by clearIfInvalid.
inline void CheckFieldEdit(const bilmex::detail::IdentityEdit& edit, bool valid,
                           const std::string& shown, bool clearIfInvalid,
                           const std::string& context)
{
    FUZZ_CHECK(edit.valid == valid, "field verdict " + context);
    if (valid || clearIfInvalid) {
        FUZZ_CHECK(edit.write && edit.write->view() == shown,
                   "field text " + context + ": " + Show(edit.write ? edit.write->view() : "-"));
    } else {
        FUZZ_CHECK(!edit.write, "field left as typed " + context);
    }
}

}  // namespace fuzz
