// FindFolded's first stage, for any block width; included at the end of
// text_find_blocks.h, whose bounded search it hands over to.
//
// In ordinary text the filter alone nearly decides a search: the candidate
// starts that pass it on the codes at two pattern positions are few, and
// each one fails within a character or two. So the first stage is the
// filter and a comparison of each candidate a character at a time, with no
// more state than a count of that work against the bounded search's
// budget. When candidates keep failing and the count runs over, the search
// goes on from the candidate at hand with BlockSearch, whose sieve, filter
// moves and Two-Way keep any text linear.
#pragma once

namespace bilmex::detail::BILMEX_TEXT_ISA {

// Whether the text has no terminator in its first `count` characters.
template <class Block>
BILMEX_BLOCK_ROUTINE bool HoldsAtLeast(const char* text, std::size_t count)
{
    constexpr std::size_t size = Block::kSize;
    const auto offset = static_cast<unsigned>(AddressOf(text) % size);
    const char* block = BlockStart(text, size);
    LaneMask ends = Block::Zeros(Block::Load(block)) >> offset;
    if (ends != 0) return LowestLane(ends) >= count;
    for (std::size_t seen = size - offset; seen < count; seen += size) {
        block += size;
        ends = Block::Zeros(Block::Load(block));
        if (ends != 0) return seen + LowestLane(ends) >= count;
    }
    return true;
}

// The candidates of the first stage compared one by one, in lane order.
template <class Block>
class FirstCandidates {
  public:
    FirstCandidates(const char* text, std::string_view pattern) : text_(text), pattern_(pattern) {}

    // The first candidate start i + lane that matches (kFound), the one at
    // which the budget ran out (kHandOver), or kGoOn.
    BILMEX_BLOCK_INLINE Outcome Check(LaneMask candidates, std::size_t i)
    {
        for (; candidates != 0; candidates &= candidates - 1) {
            const std::size_t start = i + LowestLane(candidates);
            if (budget_.Over(start)) return {Outcome::Kind::kHandOver, start};
            const std::size_t agreed = AgreedOneByOne(text_ + start, pattern_);
            if (agreed == pattern_.size()) return {Outcome::Kind::kFound, start};
            budget_.Charge(1 + agreed / kCharactersPerStep);
        }
        return {Outcome::Kind::kGoOn, 0};
    }

    // The same for the last candidates of the text: the search ends there
    // unless it is handed over.
    BILMEX_BLOCK_INLINE Outcome CheckLast(LaneMask candidates, std::size_t i)
    {
        const Outcome outcome = Check(candidates, i);
        return outcome.kind == Outcome::Kind::kGoOn ? Outcome{Outcome::Kind::kAbsent, 0} : outcome;
    }

  private:
    // Characters compared one at a time for about the cost of a step of
    // the budget, a block filtered.
    static constexpr std::size_t kCharactersPerStep = 4;

    const char* text_;
    std::string_view pattern_;
    Budget<Block> budget_;
};

// The first stage over the whole text. The block read at the second
// position also looks for the terminator, so the text's length is found on
// the way; the block at the first position lies within the text so far and
// that block. Blocks are read without a test while they stay in one page.
// The text holds at least at.second characters.
template <class Block, FilterShape kShape>
BILMEX_BLOCK_ROUTINE Outcome FirstStage(const char* text, std::string_view pattern,
                                        FilterPositions at)
{
    constexpr std::size_t size = Block::kSize;
    const typename Block::Filter first =
        Block::FilterOf(kCodeFilter[ComparisonCode(pattern[at.first])]);
    const typename Block::Filter second =
        Block::FilterOf(kCodeFilter[ComparisonCode(pattern[at.second])]);
    const std::size_t back = at.second - at.first;
    FirstCandidates<Block> check(text, pattern);
    for (const char* ahead = text + at.second;; ahead += size) {
        BlockFindings found = FindingsInPage<Block, kShape>(ahead, back, first, second);
        const auto i = static_cast<std::size_t>(ahead - text) - at.second;
        if ((found.candidates | found.ends) == 0) {
            // A block here would reach into the next page, which holds the
            // text only if this page holds no terminator from here on.
            if (TerminatorFrom<Block>(ahead)) {
                const std::size_t length = i + at.second + std::strlen(text + i + at.second);
                return check.CheckLast(CandidatesBefore(text, length, i, pattern, at), i);
            }
            found = FindingsAt<Block, kShape>(ahead, back, first, second);
        }
        if (found.ends != 0) {
            // Only starts whose whole occurrence lies before the terminator.
            const std::size_t length = i + at.second + LowestLane(found.ends);
            const std::size_t starts =
                length >= i + pattern.size() ? length - i - pattern.size() + 1 : 0;
            return check.CheckLast(found.candidates & LanesBelow(starts), i);
        }
        if (found.candidates == 0) continue;
        const Outcome outcome = check.Check(found.candidates, i);
        if (outcome.kind != Outcome::Kind::kGoOn) return outcome;
    }
}

// The length of a text, read in aligned blocks.
template <class Block>
BILMEX_BLOCK_ROUTINE std::size_t LengthOf(const char* text)
{
    constexpr std::size_t size = Block::kSize;
    const auto offset = static_cast<unsigned>(AddressOf(text) % size);
    const char* block = BlockStart(text, size);
    LaneMask ends = Block::Zeros(Block::Load(block)) >> offset;
    if (ends != 0) return LowestLane(ends);
    for (std::size_t length = size - offset;; length += size) {
        block += size;
        ends = Block::Zeros(Block::Load(block));
        if (ends != 0) return length + LowestLane(ends);
    }
}

// The bounded search from the start at which the first stage gave up, kept
// out of line so that a search decided by the first stage does not pay for
// its frame.
template <class Block>
BILMEX_BLOCK_ROUTINE __attribute__((noinline)) const char* FindBounded(const char* text,
                                                                       std::string_view pattern,
                                                                       std::size_t from)
{
    return BlockSearch<Block>(text, pattern).Run(from);
}

template <class Block>
BILMEX_BLOCK_ROUTINE const char* FindBlocks(const char* text, const char* patternText)
{
    const std::string_view pattern(patternText, LengthOf<Block>(patternText));
    if (pattern.empty()) return nullptr;
    // The first stage compares candidates a character at a time, which
    // only a short pattern affords.
    if (pattern.size() > kShortPattern) return FindBounded<Block>(text, pattern, 0);
    const FilterPositions at = ChooseFilterPositions(pattern);
    // The first block read at the second position starts inside the text.
    if (!HoldsAtLeast<Block>(text, at.second)) return nullptr;
    Outcome outcome{};
    switch (ShapeOf(pattern, at)) {
        case FilterShape::kExact:
            outcome = FirstStage<Block, FilterShape::kExact>(text, pattern, at);
            break;
        case FilterShape::kTwoValues:
            outcome = FirstStage<Block, FilterShape::kTwoValues>(text, pattern, at);
            break;
        default:
            outcome = FirstStage<Block, FilterShape::kRange>(text, pattern, at);
            break;
    }
    if (outcome.kind == Outcome::Kind::kFound) return text + outcome.start + pattern.size() - 1;
    if (outcome.kind == Outcome::Kind::kHandOver)
        return FindBounded<Block>(text, pattern, outcome.start);
    return nullptr;
}

}  // namespace bilmex::detail::BILMEX_TEXT_ISA
