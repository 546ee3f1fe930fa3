// Helpers shared by the fuzz targets: exactly sized heap copies so that
// AddressSanitizer sees the first byte past a caller's buffer, and a check
// that prints what went wrong before it aborts (libFuzzer keeps the input).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* what,
                              const std::string& detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, what, detail.c_str());
    std::abort();
}

// CHECK(condition, detail): detail is any std::string expression, only built
// when the check fails.
#define FUZZ_CHECK(condition, detail)                                             \
    do {                                                                          \
        if (!(condition)) ::fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
    } while (false)

// Printable form of a byte text for failure messages.
inline std::string Show(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// A heap buffer of exactly `size` bytes, pre-filled with garbage so that a
// routine that forgets to write is caught.
class Buffer {
  public:
    explicit Buffer(std::size_t size)
        : size_(size), data_(static_cast<char*>(std::malloc(size == 0 ? 1 : size)))
    {
        if (!data_) std::abort();
        std::memset(data_.get(), 0x5A, size);
    }
    char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    // The text up to the terminator, which must lie inside the buffer.
    std::string_view Text(const char* file, int line) const
    {
        const void* end = std::memchr(data_.get(), '\0', size_);
        if (!end) Fail(file, line, "terminator inside the buffer", "no terminator");
        return {data_.get(), static_cast<std::size_t>(static_cast<const char*>(end) - data_.get())};
    }

  private:
    std::size_t size_;
    std::unique_ptr<char, FreeDeleter> data_;
};

// A zero-terminated copy of `text` in a buffer of exactly its length + 1
// (or `size` bytes when that is larger; the rest is garbage).
inline Buffer HeapText(std::string_view text, std::size_t size = 0)
{
    Buffer buffer(size > text.size() ? size : text.size() + 1);
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer.data()[text.size()] = '\0';
    return buffer;
}

// A text without embedded terminators, as the library's callers pass.
inline std::string TextUpTo(FuzzedDataProvider& data, std::size_t maxLength)
{
    std::string text = data.ConsumeRandomLengthString(maxLength);
    return text.substr(0, text.find('\0'));
}

// A text of up to maxLength characters drawn from an alphabet, so that the
// interesting characters meet often.
template <std::size_t N>
std::string TextFrom(FuzzedDataProvider& data, const char (&alphabet)[N], std::size_t maxLength)
{
    std::string text;
    const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, maxLength);
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[data.ConsumeIntegralInRange<std::size_t>(0, N - 2)];
    return text;
}

// What a user types: raw bytes half of the time, else characters of the
// alphabet.
template <std::size_t N>
std::string TypedText(FuzzedDataProvider& data, const char (&alphabet)[N], std::size_t rawMax,
                      std::size_t typedMax)
{
    if (data.ConsumeBool()) return TextUpTo(data, rawMax);
    return TextFrom(data, alphabet, typedMax);
}

// A double from any 64-bit pattern: NaN, infinities and subnormals included.
inline double FromBits(FuzzedDataProvider& data)
{
    const auto bits = data.ConsumeIntegral<std::uint64_t>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace fuzz

#define FUZZ_TEXT(buffer) (buffer).Text(__FILE__, __LINE__)
