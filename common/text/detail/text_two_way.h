// The Two-Way search over comparison codes: Crochemore & Perrin, "Two-way
// string-matching", J. ACM 38(3), 1991. Linear time, constant extra memory,
// and the leftmost occurrence, like a plain scan. The plan (the critical
// factorization, the period and a shift on the window's last character) is
// made once per pattern; the scan takes its comparisons from the caller, so
// that the reference compares a character at a time and the block paths a
// block at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "common/text/detail/characters.h"

namespace bilmex::detail {

class TwoWayPlan {
  public:
    explicit TwoWayPlan(std::string_view pattern);

    // Where the right half starts (the left half is the characters before).
    std::size_t RightHalf() const { return rightHalf_; }
    // How far a window moves when its right half matched and its left half
    // did not, and how much of the next window is then known to match.
    std::size_t Period() const { return period_; }
    std::size_t Memory() const { return memory_; }
    // How far a window may move when its last character is `last`: to the
    // last place of the character's code in the pattern, at most
    // kLongestSkip. A shorter move is always allowed, and keeps the table
    // small, so a plan costs little to make for a short text.
    std::size_t Skip(char last) const { return skip_[ComparisonCode(last)]; }

  private:
    static constexpr std::size_t kLongestSkip = 255;

    std::size_t rightHalf_ = 0;
    std::size_t period_ = 1;
    std::size_t memory_ = 0;
    std::array<unsigned char, 256> skip_;  // by comparison code
};

inline constexpr std::size_t kNoOccurrence = static_cast<std::size_t>(-1);

// The first start from `begin` on whose occurrence ends by `end` (text
// positions), or kNoOccurrence. `compare` gives, for the window at `at`:
//   Forward(at, from, to): the first k in [from, to) where the codes of the
//     text at at + k and of the pattern at k differ, else to;
//   Backward(at, from, to): going down from `from`, the least k above `to`
//     such that the codes agree from k up to `from`, once they differ at
//     k - 1; else `to`;
//   Last(at): the text's character at the window's last place.
template <class Compare>
std::size_t TwoWayScan(const TwoWayPlan& plan, std::size_t patternLength, std::size_t begin,
                       std::size_t end, Compare& compare)
{
    const std::size_t right = plan.RightHalf();
    std::size_t at = begin, known = 0;  // known: a matched prefix carried over
    while (at + patternLength <= end) {
        if (known == 0) {
            const std::size_t skip = plan.Skip(compare.Last(at));
            if (skip > 0) {
                at += skip;
                continue;
            }
        }
        const std::size_t k = compare.Forward(at, std::max(right, known), patternLength);
        if (k < patternLength) {
            at += k - right + 1;
            known = 0;
            continue;
        }
        if (compare.Backward(at, right, known) <= known) return at;
        at += plan.Period();
        known = plan.Memory();
    }
    return kNoOccurrence;
}

}  // namespace bilmex::detail
