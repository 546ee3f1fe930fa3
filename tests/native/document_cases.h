// Helpers shared by the tests of the document numbers: the C routines write
// into buffers of their documented size that start full of garbage, so a
// routine that forgets its terminator or writes past the size is caught.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace document_cases {

// What a writer put into a buffer of exactly `size` characters; the
// terminator must lie inside it.
template <typename Writer>
std::string Written(std::size_t size, Writer write)
{
    std::vector<char> buffer(size, '#');
    const char* result = write(buffer.data());
    EXPECT_EQ(result, buffer.data());
    const void* end = std::memchr(buffer.data(), '\0', size);
    if (end == nullptr) {
        ADD_FAILURE() << "no terminator within " << size << " characters";
        return {};
    }
    return std::string(static_cast<const char*>(buffer.data()), static_cast<const char*>(end));
}

// The digit at position i moved on by one (9 becomes 0).
inline std::string Corrupted(std::string digits, std::size_t i)
{
    digits[i] = digits[i] == '9' ? '0' : static_cast<char>(digits[i] + 1);
    return digits;
}

}  // namespace document_cases
