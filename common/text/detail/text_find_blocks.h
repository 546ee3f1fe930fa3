// FindFolded in blocks, for any block width; included at the end of
// text_blocks.h, whose helpers it uses.
//
// Candidate starts are filtered a block at a time on the codes at two
// pattern positions. The candidates of a block are then sieved together on
// a few more positions, one block read per position, and each one left is
// compared with the pattern (a long one a block at a time); where it fails,
// the starts that would meet the differing character with another code are
// passed over. When the candidates of two blocks in a row fail at one position,
// the filter moves there. The work of verifying is counted against a
// budget that grows with the text passed; over budget, the filter moves to
// where the last candidate failed, and when that does not help either, a
// stretch of the text goes to the Two-Way search, after which the filter
// takes over again. So a search stays linear with a small constant on any
// text, and ordinary text runs at the filter's speed.
#pragma once

#include <optional>

#include "common/text/detail/text_two_way.h"

namespace bilmex::detail::BILMEX_TEXT_ISA {

inline unsigned HighestLane(LaneMask lanes)
{
    return 31u - static_cast<unsigned>(__builtin_clz(lanes));
}

// The longest pattern compared with a candidate a character at a time; a
// longer one is compared a block at a time.
constexpr std::size_t kShortPattern = 16;

// How many pattern characters agree by code with the text from `at` on,
// compared one at a time. The text's terminator differs from every pattern
// character, so the comparison stops there at the latest.
BILMEX_BLOCK_INLINE std::size_t AgreedOneByOne(const char* at, std::string_view pattern)
{
    std::size_t k = 0;
    while (k < pattern.size() && ComparisonCode(at[k]) == ComparisonCode(pattern[k])) ++k;
    return k;
}

// The two pattern positions whose codes the candidates are filtered on:
// first < second, or both 0 for a pattern of one character.
struct FilterPositions {
    std::size_t first, second;
};

// The rarest code and the rarest of the others. Of a long pattern only the
// first and the last kEdge positions are looked at, so the choice costs
// little.
inline FilterPositions ChooseFilterPositions(std::string_view pattern)
{
    constexpr std::size_t kEdge = 8;
    const auto rarity = [&](std::size_t k) {
        return kCharacterRarity[static_cast<unsigned char>(pattern[k])];
    };
    std::size_t rarest = 0, other = 0;
    unsigned rarestRank = rarity(0), otherRank = 0;
    for (std::size_t k = 1; k < pattern.size(); ++k) {
        if (k == kEdge && pattern.size() > 2 * kEdge) k = pattern.size() - kEdge;
        const unsigned rank = rarity(k);
        if (rank > rarestRank) {
            other = rarest;
            otherRank = rarestRank;
            rarest = k;
            rarestRank = rank;
        } else if (rank > otherRank || other == rarest) {
            other = k;
            otherRank = rank;
        }
    }
    return {std::min(rarest, other), std::max(rarest, other)};
}

// The filters take the simplest shape that serves both codes: the rarest
// codes are mostly consonants, which need the exact value only.
inline FilterShape ShapeOf(std::string_view pattern, FilterPositions at)
{
    return std::max(ShapeOf(kCodeFilter[ComparisonCode(pattern[at.first])]),
                    ShapeOf(kCodeFilter[ComparisonCode(pattern[at.second])]));
}

// How far a text is known to go, learnt from aligned blocks, which never
// leave the text's pages: no terminator before the aligned block at `next_`,
// and, once the terminator has been seen, the text's length (`next_` is
// then the block that holds it). So a block may be read from any place of
// the text up to `next_`.
template <class Block>
class Extent {
  public:
    explicit Extent(const char* text)
        : text_(text), next_(AddressOf(BlockStart(text, Block::kSize)))
    {
    }

    // Whether the text holds at least `count` characters.
    BILMEX_BLOCK_ROUTINE bool Holds(std::size_t count)
    {
        while (!Ended() && Clear() < count) ScanNext();
        return Clear() >= count;
    }

    // Whether a block may be read at p, a place of the text or past its end.
    BILMEX_BLOCK_INLINE bool CanRead(const char* p) { return AddressOf(p) <= next_ || ScansTo(p); }

    // The caller has seen no terminator among the first `count` characters.
    void ClearBefore(std::size_t count)
    {
        const std::uintptr_t block = AddressOf(text_ + count) & ~(Block::kSize - 1);
        if (!Ended() && block > next_) next_ = block;
    }

    // The caller has seen the terminator.
    void EndsAt(std::size_t length)
    {
        length_ = length;
        next_ = AddressOf(text_ + length) & ~(Block::kSize - 1);
    }

    bool Ended() const { return length_ != kUnknown; }
    std::size_t Length() const { return length_; }

  private:
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    // Characters known to come before the terminator.
    std::size_t Clear() const
    {
        if (Ended()) return length_;
        const std::uintptr_t start = AddressOf(text_);
        return next_ > start ? next_ - start : 0;
    }

    BILMEX_BLOCK_ROUTINE bool ScansTo(const char* p)
    {
        while (AddressOf(p) > next_ && !Ended()) ScanNext();
        return AddressOf(p) <= next_;
    }

    BILMEX_BLOCK_ROUTINE void ScanNext()
    {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): an aligned block of the text's pages
        const char* block = reinterpret_cast<const char*>(next_);
        LaneMask ends = Block::Zeros(Block::Load(block));
        const std::uintptr_t start = AddressOf(text_);
        if (next_ < start) ends &= ~LanesBelow(start - next_);  // bytes before the text
        if (ends != 0) {
            length_ = next_ + LowestLane(ends) - start;
            return;
        }
        next_ += Block::kSize;
    }

    const char* text_;
    std::uintptr_t next_;
    std::size_t length_ = kUnknown;
};

// The codes of the text and of the pattern compared a block at a time, and
// a character at a time where a block may not be read. Positions are the
// text's; Forward, Backward and Last serve TwoWayScan as well.
template <class Block>
class BlockCompare {
  public:
    BlockCompare(const char* text, Extent<Block>& extent, std::string_view pattern)
        : text_(text),
          extent_(extent),
          pattern_(pattern),
          patternReadable_(AddressOf(BlockStart(pattern.data() + pattern.size(), Block::kSize)))
    {
    }

    // The first k in [from, to) where the codes of text[at + k] and
    // pattern[k] differ, else `to`. Reads the text no further than that.
    BILMEX_BLOCK_ROUTINE std::size_t Forward(std::size_t at, std::size_t from, std::size_t to)
    {
        for (std::size_t k = from; k < to; k += Block::kSize) {
            const LaneMask differ =
                Differences<Direction::kUp>(at + k, k, std::min(Block::kSize, to - k));
            if (differ != 0) return k + LowestLane(differ);
        }
        return to;
    }

    // Going down from `from`: the least k above `to` such that the codes
    // agree from k up to `from` and differ at k - 1, else `to`.
    BILMEX_BLOCK_ROUTINE std::size_t Backward(std::size_t at, std::size_t from, std::size_t to)
    {
        for (std::size_t k = from; k > to;) {
            const std::size_t count = std::min(Block::kSize, k - to);
            k -= count;
            const LaneMask differ = Differences<Direction::kDown>(at + k, k, count);
            if (differ != 0) return k + HighestLane(differ) + 1;
        }
        return to;
    }

    char Last(std::size_t at) const { return text_[at + pattern_.size() - 1]; }

    // The last pattern position below `before` whose code is `code`, else
    // kNoOccurrence.
    BILMEX_BLOCK_ROUTINE std::size_t LastOfCode(unsigned code, std::size_t before)
    {
        const typename Block::Vector wanted = Block::Splat(static_cast<unsigned char>(code));
        for (std::size_t k = before; k > 0;) {
            const std::size_t count = std::min(Block::kSize, k);
            k -= count;
            const char* at = pattern_.data() + k;
            LaneMask same = 0;
            if (AddressOf(at) <= patternReadable_) {
                const typename Block::Vector codes =
                    Block::Codes(Block::LoadUnaligned(at), Block::MakeConstants());
                same = Block::Equal(codes, wanted) & LanesUpTo<Block>(count);
            } else {
                for (std::size_t j = 0; j < count; ++j)
                    if (ComparisonCode(at[j]) == code) same |= LaneMask{1} << j;
            }
            if (same != 0) return k + HighestLane(same);
        }
        return kNoOccurrence;
    }

  private:
    // Which difference of a block a comparison looks for: the lowest one
    // (going up the pattern) or the highest (going down).
    enum class Direction { kUp, kDown };

    // The lanes below `count` in which the text from t and the pattern from
    // p differ by code, or at least the one nearest the comparison's start;
    // past the text's terminator, which always differs, the lanes mean
    // nothing. Most often the raw difference nearest the start is a
    // difference of codes, and then no codes are made.
    template <Direction kDirection>
    BILMEX_BLOCK_INLINE LaneMask Differences(std::size_t t, std::size_t p, std::size_t count)
    {
        const char* textAt = text_ + t;
        const char* patternAt = pattern_.data() + p;
        if (!extent_.CanRead(textAt) || AddressOf(patternAt) > patternReadable_)
            return PlainDifferences(textAt, patternAt, count);
        const typename Block::Vector vt = Block::LoadUnaligned(textAt),
                                     vp = Block::LoadUnaligned(patternAt);
        const LaneMask counted = LanesUpTo<Block>(count);
        const LaneMask raw = ~Block::Equal(vt, vp) & counted;
        if (raw == 0) return 0;
        const unsigned nearest = kDirection == Direction::kUp ? LowestLane(raw) : HighestLane(raw);
        if (ComparisonCode(textAt[nearest]) != ComparisonCode(patternAt[nearest]))
            return LaneMask{1} << nearest;
        const typename Block::Constants k = Block::MakeConstants();
        return ~Block::Equal(Block::Codes(vt, k), Block::Codes(vp, k)) & counted;
    }

    // The same a character at a time, reading no further than the text's
    // terminator.
    static LaneMask PlainDifferences(const char* t, const char* p, std::size_t count)
    {
        LaneMask differ = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (ComparisonCode(t[i]) != ComparisonCode(p[i])) differ |= LaneMask{1} << i;
            if (t[i] == '\0') break;
        }
        return differ;
    }

    const char* text_;
    Extent<Block>& extent_;
    std::string_view pattern_;
    std::uintptr_t patternReadable_;  // the last place a block of the pattern may be read
};

// The verification work a filter may spend: a credit for its first
// candidates and two steps for each block of text it passes. A step is one
// block read and compared, about what the filter spends on a block, so the
// search stays within a few times the filter's cost.
template <class Block>
class Budget {
  public:
    static constexpr std::size_t kCredit = 8, kStepsPerBlock = 2;

    void Restart(std::size_t from)
    {
        from_ = from;
        spent_ = 0;
    }
    void Charge(std::size_t steps) { spent_ += steps; }
    bool Over(std::size_t position) const
    {
        return spent_ > kCredit + kStepsPerBlock * ((position - from_) / Block::kSize);
    }

  private:
    std::size_t from_ = 0, spent_ = 0;
};

// How a stage of the search ended: the occurrence found (its start), no
// occurrence at all, or the start from which the search goes on: at once
// (kGoOn), past starts that cannot match (kSkip), with the filter moved to
// where the candidates keep failing (kMove), or, over budget, with the next
// stage (kHandOver).
struct Outcome {
    enum class Kind { kFound, kAbsent, kGoOn, kSkip, kMove, kHandOver } kind;
    std::size_t start;
};

// The filter's findings in one block: the candidate starts, and the lanes
// of the block read at the second position that hold a terminator.
struct BlockFindings {
    LaneMask candidates, ends;
};

template <class Block, FilterShape kShape>
BILMEX_BLOCK_ROUTINE BlockFindings FindingsAt(const char* ahead, std::size_t back,
                                              const typename Block::Filter& first,
                                              const typename Block::Filter& second)
{
    const typename Block::Vector v2 = Block::LoadUnaligned(ahead);
    const typename Block::Vector v1 = Block::LoadUnaligned(ahead - back);
    const typename Block::Vector both = Block::And(Block::template Matches<kShape>(v1, first),
                                                   Block::template Matches<kShape>(v2, second));
    return {Block::LanesOf(both), Block::Zeros(v2)};
}

// The filter over the blocks from `ahead` on while they stay in its page
// (read without a test), up to the first with candidates or a terminator,
// where `ahead` is left; no findings where the page ends first.
template <class Block, FilterShape kShape>
BILMEX_BLOCK_INLINE BlockFindings FindingsInPage(const char*& ahead, std::size_t back,
                                                 const typename Block::Filter& first,
                                                 const typename Block::Filter& second)
{
    constexpr std::size_t size = Block::kSize;
    for (const std::uintptr_t last = LastBlockInPage(ahead, size); AddressOf(ahead) <= last;
         ahead += size) {
        const BlockFindings found = FindingsAt<Block, kShape>(ahead, back, first, second);
        if ((found.candidates | found.ends) != 0) return found;
    }
    return {0, 0};
}

// The candidate starts from i on, below 32 of them, of a text of `length`
// characters, found one by one: the last starts of a text that ends before
// the next page.
inline LaneMask CandidatesBefore(const char* text, std::size_t length, std::size_t i,
                                 std::string_view pattern, FilterPositions at)
{
    const CodeFilter& first = kCodeFilter[ComparisonCode(pattern[at.first])];
    const CodeFilter& second = kCodeFilter[ComparisonCode(pattern[at.second])];
    LaneMask candidates = 0;
    for (std::size_t start = i; start + pattern.size() <= length; ++start)
        if (PassesFilter(static_cast<unsigned char>(text[start + at.first]), first) &&
            PassesFilter(static_cast<unsigned char>(text[start + at.second]), second))
            candidates |= LaneMask{1} << (start - i);
    return candidates;
}

// Whether the aligned block that holds p has a terminator at p or after it.
template <class Block>
BILMEX_BLOCK_ROUTINE bool TerminatorFrom(const char* p)
{
    const auto offset = static_cast<unsigned>(AddressOf(p) % Block::kSize);
    const char* block = BlockStart(p, Block::kSize);
    return (Block::Zeros(Block::Load(block)) >> offset) != 0;
}

template <class Block>
class BlockSearch {
  public:
    BILMEX_BLOCK_ROUTINE BlockSearch(const char* text, std::string_view pattern)
        : text_(text),
          pattern_(pattern),
          at_(ChooseFilterPositions(pattern)),
          shape_(ShapeOf(pattern, at_)),
          extent_(text),
          compare_(text, extent_, pattern)
    {
    }

    // The search over the starts from `from` on.
    BILMEX_BLOCK_ROUTINE const char* Run(std::size_t from)
    {
        for (unsigned moves = 0;;) {
            Outcome outcome = FilterFrom(from);
            if (outcome.kind == Outcome::Kind::kMove) {
                from = outcome.start;
                MoveFilter();
                continue;
            }
            if (outcome.kind == Outcome::Kind::kHandOver) {
                from = outcome.start;
                if (moves < kFilterMoves && MoveFilter()) {
                    ++moves;
                    continue;
                }
                moves = 0;
                outcome = TwoWayStretch(from);
            }
            if (outcome.kind == Outcome::Kind::kFound)
                return text_ + outcome.start + pattern_.size() - 1;
            if (outcome.kind == Outcome::Kind::kAbsent) return nullptr;
            from = outcome.start;
        }
    }

  private:
    // Sieving steps per block of candidates, before each one left is
    // compared on its own.
    static constexpr unsigned kSieveSteps = 4;
    // The sieve is chosen when a filter meets its first candidates.
    static constexpr unsigned kSieveUnchosen = kSieveSteps + 1;
    // Blocks in a row whose candidates fail at one position before the
    // filter moves there.
    static constexpr unsigned kRepeats = 2;
    // Moves of the filter in a row, over budget, before a stretch of Two-Way.
    static constexpr unsigned kFilterMoves = 2;
    // The longest pattern whose codes are noted.
    static constexpr std::size_t kNotedPattern = 64;
    // The text positions handed to Two-Way at a time.
    static constexpr std::size_t kStretch = 16 << 10;

    BILMEX_BLOCK_ROUTINE Outcome FilterFrom(std::size_t from)
    {
        budget_.Restart(from);
        sieveSteps_ = kSieveUnchosen;
        switch (shape_) {
            case FilterShape::kExact:
                return Filtered<FilterShape::kExact>(from);
            case FilterShape::kTwoValues:
                return Filtered<FilterShape::kTwoValues>(from);
            default:
                return Filtered<FilterShape::kRange>(from);
        }
    }

    // The filter over the starts from `from` on. The block read at the
    // second position also looks for the terminator; the block at the first
    // position lies within the text so far and that block. Blocks are read
    // without a test while they stay in one page.
    template <FilterShape kShape>
    BILMEX_BLOCK_ROUTINE __attribute__((noinline)) Outcome Filtered(std::size_t from)
    {
        constexpr std::size_t size = Block::kSize;
        // The first block read at the second position starts inside the text.
        if (!extent_.Holds(from + at_.second)) return {Outcome::Kind::kAbsent, 0};
        const typename Block::Filter first =
            Block::FilterOf(kCodeFilter[ComparisonCode(pattern_[at_.first])]);
        const typename Block::Filter second =
            Block::FilterOf(kCodeFilter[ComparisonCode(pattern_[at_.second])]);
        const std::size_t back = at_.second - at_.first;
        // Kept in registers while the filter runs.
        Budget<Block> budget = budget_;
        // No terminator before `ahead`: checked above, then each block.
        for (const char* ahead = text_ + from + at_.second;; ahead += size) {
            BlockFindings found = FindingsInPage<Block, kShape>(ahead, back, first, second);
            const auto i = static_cast<std::size_t>(ahead - text_) - at_.second;
            if ((found.candidates | found.ends) == 0) {
                // A block here would reach into the next page, which holds
                // the text only if this page holds no terminator from here on.
                if (TerminatorFrom<Block>(ahead)) {
                    budget_ = budget;
                    return Verified(Sieve(InTail(i), i, 0, budget_), i);
                }
                found = FindingsAt<Block, kShape>(ahead, back, first, second);
            }
            if (found.ends != 0) {
                // Only starts whose whole occurrence lies before the terminator.
                const std::size_t length = i + at_.second + LowestLane(found.ends);
                extent_.EndsAt(length);
                const std::size_t starts =
                    length >= i + pattern_.size() ? length - i - pattern_.size() + 1 : 0;
                budget_ = budget;
                return Verified(Sieve(found.candidates & LanesBelow(starts), i, 0, budget_), i);
            }
            // The block at `ahead` holds no terminator, so the text goes on
            // into the aligned block after it.
            const std::uintptr_t readable = AddressOf(ahead + size) & ~(size - 1);
            if (found.candidates == 0) continue;
            const LaneMask left = Sieve(found.candidates, i, readable, budget);
            if (left == 0) {
                if (RepeatsFailure()) return {Outcome::Kind::kMove, i + size};
                if (!budget.Over(i)) continue;
                return {Outcome::Kind::kHandOver, i + size};
            }
            extent_.ClearBefore(i + at_.second + size);
            budget_ = budget;
            const Outcome outcome = Verify(left, i);
            budget = budget_;
            if (outcome.kind == Outcome::Kind::kSkip) {
                if (!extent_.Holds(outcome.start + at_.second)) return {Outcome::Kind::kAbsent, 0};
                ahead = text_ + outcome.start + at_.second - size;
                continue;
            }
            if (outcome.kind != Outcome::Kind::kGoOn) return outcome;
        }
    }

    // The candidates among the last starts of a text that ends before the
    // next page.
    LaneMask InTail(std::size_t i)
    {
        const std::size_t length = i + at_.second + std::strlen(text_ + i + at_.second);
        extent_.EndsAt(length);
        return CandidatesBefore(text_, length, i, pattern_, at_);
    }

    // The last candidates of the text: the search ends with them.
    BILMEX_BLOCK_ROUTINE Outcome Verified(LaneMask candidates, std::size_t i)
    {
        const Outcome outcome = Verify(candidates, i);
        const bool goesOn =
            outcome.kind == Outcome::Kind::kGoOn || outcome.kind == Outcome::Kind::kSkip;
        return goesOn ? Outcome{Outcome::Kind::kAbsent, 0} : outcome;
    }

    // The candidate starts i + lane left by the sieve, in lane order, until
    // one matches or the budget runs out. A start that fails shows which of
    // the next ones cannot match either; where that leaves the block, the
    // next possible start is tried at once if its filter characters pass.
    BILMEX_BLOCK_ROUTINE Outcome Verify(LaneMask candidates, std::size_t i)
    {
        while (candidates != 0) {
            std::size_t start = i + LowestLane(candidates);
            for (;;) {
                if (budget_.Over(start)) return {Outcome::Kind::kHandOver, start};
                const std::size_t agreed = Agreed(start);
                budget_.Charge(1 + agreed / Block::kSize);
                if (agreed == pattern_.size()) return {Outcome::Kind::kFound, start};
                lastFailure_ = agreed;
                const std::size_t next = NextPossibleStart(start, agreed);
                if (next - i < Block::kSize) {
                    candidates &= ~LanesBelow(next - i);
                    break;
                }
                const Outcome passes = FilterPassesAt(next);
                if (passes.kind != Outcome::Kind::kGoOn) return passes;
                start = next;
            }
        }
        if (RepeatsFailure()) return {Outcome::Kind::kMove, i + Block::kSize};
        return {Outcome::Kind::kGoOn, 0};
    }

    // Whether the start passes the filter, one character at a time: kGoOn
    // if it does, kSkip to it if not, kAbsent where the text ends before an
    // occurrence could.
    Outcome FilterPassesAt(std::size_t start)
    {
        if (!extent_.Holds(start + at_.second + 1)) return {Outcome::Kind::kAbsent, 0};
        const bool passes = PassesFilter(static_cast<unsigned char>(text_[start + at_.first]),
                                         kCodeFilter[ComparisonCode(pattern_[at_.first])]) &&
                            PassesFilter(static_cast<unsigned char>(text_[start + at_.second]),
                                         kCodeFilter[ComparisonCode(pattern_[at_.second])]);
        return {passes ? Outcome::Kind::kGoOn : Outcome::Kind::kSkip, start};
    }

    // Whether the block's candidates failed where the last block's did, for
    // the kRepeats-th block in a row, at a position the filter could move
    // to.
    bool RepeatsFailure()
    {
        if (lastFailure_ != repeatedFailure_) {
            repeatedFailure_ = lastFailure_;
            repeats_ = 1;
            return false;
        }
        return ++repeats_ >= kRepeats && lastFailure_ != at_.first && lastFailure_ != at_.second;
    }

    // How many characters of the pattern agree with the text from `start` on
    // before the first difference. A short pattern is compared a character
    // at a time, which costs less than reading blocks; a long one a block at
    // a time. Neither reads the text past its terminator, which differs.
    BILMEX_BLOCK_ROUTINE std::size_t Agreed(std::size_t start)
    {
        if (pattern_.size() > kShortPattern) return compare_.Forward(start, 0, pattern_.size());
        return AgreedOneByOne(text_ + start, pattern_);
    }

    // The first start after `start` that may match, when the pattern agreed
    // with the text from `start` for `agreed` characters and then differed:
    // a start in between would meet the differing character at a pattern
    // position below `agreed`, so it needs the character's code there. Past
    // the terminator nothing matches.
    BILMEX_BLOCK_ROUTINE std::size_t NextPossibleStart(std::size_t start, std::size_t agreed)
    {
        const char differing = text_[start + agreed];
        if (differing == '\0') return kNoOccurrence / 2;
        if (agreed == 0) return start + 1;
        if (!CodeInPattern(ComparisonCode(differing))) return start + agreed + 1;
        const std::size_t last = compare_.LastOfCode(ComparisonCode(differing), agreed);
        budget_.Charge((agreed + Block::kSize - 1) / Block::kSize);
        return last == kNoOccurrence ? start + agreed + 1 : start + agreed - last;
    }

    // Whether the pattern may hold a character of this code: the codes of a
    // short pattern are noted at the first question, a long one may hold any.
    bool CodeInPattern(unsigned code)
    {
        if (pattern_.size() > kNotedPattern) return true;
        if (!codesNoted_) {
            for (const char c : pattern_) {
                const unsigned noted = ComparisonCode(c);
                codes_[noted / 64] |= std::uint64_t{1} << (noted % 64);
            }
            codesNoted_ = true;
        }
        return (codes_[code / 64] >> (code % 64) & 1) != 0;
    }

    // The sieve's positions and filters, for the filter positions in use:
    // the pattern's first positions besides those.
    void ChooseSieve()
    {
        sieveSteps_ = 0;
        for (std::size_t k = 0; k < pattern_.size() && sieveSteps_ < kSieveSteps; ++k) {
            if (k == at_.first || k == at_.second) continue;
            sieve_[sieveSteps_] = k;
            sieveFilter_[sieveSteps_] = &kCodeFilter[ComparisonCode(pattern_[k])];
            ++sieveSteps_;
        }
    }

    // Drops the candidates whose characters fail the filter of their code at
    // the sieve's positions, one block read per position. A block may be
    // read up to `readable` without asking the extent.
    BILMEX_BLOCK_INLINE LaneMask Sieve(LaneMask candidates, std::size_t i, std::uintptr_t readable,
                                       Budget<Block>& budget)
    {
        if (candidates == 0) return 0;
        if (sieveSteps_ == kSieveUnchosen) ChooseSieve();
        const unsigned steps = sieveSteps_;
        const char* at = text_ + i;
        unsigned step = 0;
        while (step < steps) {
            const char* block = at + sieve_[step];
            if (AddressOf(block) > readable && !extent_.CanRead(block)) break;
            candidates &= Block::LanesOf(Block::template Matches<FilterShape::kRange>(
                Block::LoadUnaligned(block), Block::FilterOf(*sieveFilter_[step])));
            ++step;
            if (candidates == 0) break;
        }
        if (candidates == 0) lastFailure_ = sieve_[step - 1];
        budget.Charge(step);
        return candidates;
    }

    // Moves the filter's more frequent position to where the last candidates
    // failed; false where that is no other position.
    bool MoveFilter()
    {
        const std::size_t failed = lastFailure_;
        lastFailure_ = repeatedFailure_ = kNoOccurrence;
        repeats_ = 0;
        if (failed == kNoOccurrence || failed == at_.first || failed == at_.second) return false;
        const auto rarity = [&](std::size_t k) {
            return kCharacterRarity[static_cast<unsigned char>(pattern_[k])];
        };
        const std::size_t kept = rarity(at_.first) >= rarity(at_.second) ? at_.first : at_.second;
        at_ = {std::min(kept, failed), std::max(kept, failed)};
        shape_ = ShapeOf(pattern_, at_);
        return true;
    }

    // Two-Way over the starts from `from` on, for kStretch of them, with the
    // comparisons inlined into the scan.
    __attribute__((flatten, noinline)) BILMEX_BLOCK_ROUTINE Outcome TwoWayStretch(std::size_t from)
    {
        if (!plan_) plan_.emplace(pattern_);
        std::size_t end = from + kStretch + pattern_.size() - 1;
        if (!extent_.Holds(end)) end = extent_.Length();
        const std::size_t found = TwoWayScan(*plan_, pattern_.size(), from, end, compare_);
        if (found != kNoOccurrence) return {Outcome::Kind::kFound, found};
        if (extent_.Ended() && end == extent_.Length()) return {Outcome::Kind::kAbsent, 0};
        return {Outcome::Kind::kGoOn, from + kStretch};
    }

    const char* text_;
    std::string_view pattern_;
    FilterPositions at_;
    FilterShape shape_;
    Extent<Block> extent_;
    BlockCompare<Block> compare_;
    Budget<Block> budget_;
    std::size_t lastFailure_ = kNoOccurrence;
    std::size_t repeatedFailure_ = kNoOccurrence;
    unsigned repeats_ = 0;
    unsigned sieveSteps_ = 0;
    std::size_t sieve_[kSieveSteps] = {};
    const CodeFilter* sieveFilter_[kSieveSteps] = {};
    bool codesNoted_ = false;
    std::uint64_t codes_[4] = {};  // a bit per code, once noted
    std::optional<TwoWayPlan> plan_;
};

}  // namespace bilmex::detail::BILMEX_TEXT_ISA

#include "common/text/detail/text_find_first.h"
