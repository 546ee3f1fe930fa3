// A short text held by value in a buffer of fixed size, for the portable
// halves of the fields and readers: every append is bounded, so nothing can
// overflow.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace bilmex::detail {

// A text of at most N characters held by value, always terminated. An
// append beyond the capacity is dropped and remembered, so nothing can
// overflow and a writer can tell that its text did not fit.
template <std::size_t N>
class BoundedText {
  public:
    static constexpr std::size_t kCapacity = N;

    BoundedText() = default;
    explicit BoundedText(std::string_view text) { Append(text); }

    void Append(char c)
    {
        if (size_ < N) {
            chars_[size_++] = c;
        } else {
            overflowed_ = true;
        }
    }
    void Append(std::string_view text)
    {
        const std::size_t room = N - size_;
        const std::size_t n = text.size() < room ? text.size() : room;
        text.copy(chars_.data() + size_, n);
        size_ += n;
        if (n < text.size()) overflowed_ = true;
    }

    std::string_view view() const { return {chars_.data(), size_}; }
    const char* c_str() const { return chars_.data(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool overflowed() const { return overflowed_; }

    // Copies the text and its terminator into a caller's buffer of `size`
    // characters, cut to fit.
    void CopyTo(char* buffer, std::size_t size) const
    {
        if (size == 0) return;
        const std::size_t n = size_ < size - 1 ? size_ : size - 1;
        view().copy(buffer, n);
        buffer[n] = '\0';
    }

  private:
    std::array<char, N + 1> chars_{};
    std::size_t size_ = 0;
    bool overflowed_ = false;
};

}  // namespace bilmex::detail
