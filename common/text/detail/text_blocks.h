// The block-wise text routines, written once for any block width. Each
// instruction set's source defines BILMEX_TEXT_ISA (its namespace) and
// BILMEX_TEXT_TARGET (its target, as in "avx2"), includes this header, and
// instantiates the routines with its own Block type:
//   Vector, kSize (16 or 32), kAll (the lane mask of every lane);
//   Load (aligned), LoadUnaligned, Store (aligned), StoreUnaligned;
//   LanesOf (the lane mask of a comparison), Zeros, HighBits, Equal;
//   Same (0xFF where equal), Min, Or, And (per lane);
//   Constants, MakeConstants, Fold, Capitals and Codes (whole blocks), and
//   kCheapCodes, whether Codes costs little beside a look-up per character;
//   Filter, FilterOf (a CodeFilter in vectors) and Matches<FilterShape>;
//   optionally Half, a block type of half the width, to reach a boundary
//   of a whole block.
//
// Reading past a terminator: an aligned block never spans two pages, so a
// routine may read the whole aligned block that holds a text's terminator.
// An unaligned block is read only where it stays in one page or where the
// text is known to go on into the next one. Such reads can leave the
// caller's buffer (but never its page), so the routines are kept out of
// AddressSanitizer; the differential fuzz targets check them instead. They
// write only the characters before the terminator.
#pragma once

#if !defined(BILMEX_TEXT_ISA) || !defined(BILMEX_TEXT_TARGET)
#error "define BILMEX_TEXT_ISA and BILMEX_TEXT_TARGET before including text_blocks.h"
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "common/text/detail/characters.h"
#include "common/text/detail/text_paths.h"

// A block operation: inlined into the routines, built for the target.
#define BILMEX_BLOCK_OP \
    __attribute__((target(BILMEX_TEXT_TARGET), always_inline, no_sanitize_address)) static
// A routine that reads whole blocks, and one inlined into its caller.
#define BILMEX_BLOCK_ROUTINE __attribute__((target(BILMEX_TEXT_TARGET), no_sanitize_address))
#define BILMEX_BLOCK_INLINE \
    __attribute__((target(BILMEX_TEXT_TARGET), always_inline, no_sanitize_address)) inline

namespace bilmex::detail::BILMEX_TEXT_ISA {

using LaneMask = std::uint32_t;

// What a block filter of a comparison code tests: the exact value only
// (most letters and every other code), the exact value or one other value
// (the range of one, as for "C"), or the exact value or the range.
enum class FilterShape { kExact, kTwoValues, kRange };

inline FilterShape ShapeOf(const CodeFilter& filter)
{
    if (filter.rangeLength != 0) return FilterShape::kRange;
    return filter.rangeFirst != filter.exact ? FilterShape::kTwoValues : FilterShape::kExact;
}

// A constant block as it was made, hidden from the compiler: a loop then
// keeps it in a register or reads it from the stack, where it would make it
// again from its character at every turn.
template <class Vector>
BILMEX_BLOCK_INLINE Vector Kept(Vector v)
{
    __asm__("" : "+x"(v));
    return v;
}

// The smallest page of x86 processors.
constexpr std::uintptr_t kPageSize = 4096;

inline std::uintptr_t AddressOf(const char* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// The start of the aligned block of `size` characters that holds p. It may
// lie before the caller's buffer, so it is made from p's address rather than
// by pointer arithmetic on the buffer.
template <class Char>
inline Char* BlockStart(Char* p, std::size_t size)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): see above
    return reinterpret_cast<Char*>(AddressOf(p) & ~static_cast<std::uintptr_t>(size - 1));
}

// Characters from p to the end of its page.
inline std::size_t ToPageEnd(const char* p)
{
    return kPageSize - (AddressOf(p) & (kPageSize - 1));
}

inline bool NearPageEnd(const char* p, std::size_t blockSize)
{
    return (AddressOf(p) & (kPageSize - 1)) > kPageSize - blockSize;
}

// The address of the last place from which a block stays in p's page.
inline std::uintptr_t LastBlockInPage(const char* p, std::size_t blockSize)
{
    return (AddressOf(p) | (kPageSize - 1)) + 1 - blockSize;
}

inline unsigned LowestLane(LaneMask lanes)
{
    return static_cast<unsigned>(__builtin_ctz(lanes));
}

// The lanes below `count` (count below 32).
inline LaneMask LanesBelow(std::size_t count)
{
    return (LaneMask{1} << count) - 1;
}

// The lanes below `count`, which may be a whole block or more.
template <class Block>
inline LaneMask LanesUpTo(std::size_t count)
{
    return count >= Block::kSize ? Block::kAll : LanesBelow(count);
}

// -1, 0 or 1 without a branch: comparisons in sort order go either way.
inline int Sign(unsigned a, unsigned b)
{
    return static_cast<int>(a > b) - static_cast<int>(a < b);
}

// ---- FoldText ---------------------------------------------------------------

// Copies `count` characters (below 32) with at most two overlapping moves
// of a fixed size, which stay within the `count` characters.
inline void CopyFew(char* to, const char* from, std::size_t count)
{
    const auto twoMoves = [&](auto size) {
        std::memcpy(to, from, size);
        std::memcpy(to + count - size, from + count - size, size);
    };
    if (count >= 16) {
        twoMoves(std::integral_constant<std::size_t, 16>{});
    } else if (count >= 8) {
        twoMoves(std::integral_constant<std::size_t, 8>{});
    } else if (count >= 4) {
        twoMoves(std::integral_constant<std::size_t, 4>{});
    } else if (count >= 2) {
        twoMoves(std::integral_constant<std::size_t, 2>{});
    } else if (count == 1) {
        *to = *from;
    }
}

// The block at p, whose terminator is at lane `length`: folded in a
// register and its characters before the terminator written back in a few
// moves, unless none of them is from 0x80 up.
template <class Block>
BILMEX_BLOCK_ROUTINE void FoldLast(char* p, typename Block::Vector v, std::size_t length)
{
    if ((Block::HighBits(v) & LanesBelow(length)) == 0) return;
    char folded[Block::kSize];
    Block::StoreUnaligned(folded, Block::Fold(v, Block::MakeConstants()));
    CopyFew(p, folded, length);
}

// Folds and writes a whole aligned block, unless it holds no character from
// 0x80 up.
template <class Block>
BILMEX_BLOCK_ROUTINE void FoldBlock(char* p, typename Block::Vector v,
                                    const typename Block::Constants& k)
{
    if (Block::HighBits(v) != 0) Block::Store(p, Block::Fold(v, k));
}

// Folds one aligned block at p; false when it held the terminator, which
// ends the text.
template <class Block>
BILMEX_BLOCK_ROUTINE bool FoldAligned(char* p, const typename Block::Constants& k)
{
    const typename Block::Vector v = Block::Load(p);
    const LaneMask ends = Block::Zeros(v);
    if (ends != 0) {
        FoldLast<Block>(p, v, LowestLane(ends));
        return false;
    }
    FoldBlock<Block>(p, v, k);
    return true;
}

// The block type of half the width where Block has one, else Block.
template <class Block>
struct SmallestOf {
    using Type = Block;
};
template <class Block>
requires requires
{
    typename Block::Half;
}
struct SmallestOf<Block> {
    using Type = typename Block::Half;
};

// Folds one block v read at p, which need not be aligned and holds no
// terminator, and the aligned block after it, reading that one before
// writing this one, so that no read waits for a write to the same bytes.
// Where the text goes on, the aligned place after both; null where it ended.
template <class Block>
BILMEX_BLOCK_ROUTINE char* FoldFromUnaligned(char* p, typename Block::Vector v,
                                             const typename Block::Constants& k)
{
    constexpr std::size_t size = Block::kSize;
    // The text goes on past this block, so into the aligned block after it.
    char* next = BlockStart(p + size, size);
    const typename Block::Vector w = Block::Load(next);
    if (Block::HighBits(v) != 0) Block::StoreUnaligned(p, Block::Fold(v, k));
    const LaneMask nextEnds = Block::Zeros(w);
    if (nextEnds != 0) {
        FoldLast<Block>(next, w, LowestLane(nextEnds));
        return nullptr;
    }
    FoldBlock<Block>(next, w, k);
    return next + size;
}

// Near a page end: the characters one at a time up to a boundary of the
// smallest block, then a half block up to a whole block's boundary where the
// block type has halves. p is left there; false where the text ended.
template <class Block>
BILMEX_BLOCK_ROUTINE bool FoldToBoundary(char*& p)
{
    using Smallest = typename SmallestOf<Block>::Type;
    for (; AddressOf(p) % Smallest::kSize != 0; ++p) {
        if (*p == '\0') return false;
        *p = FoldChar(*p);
    }
    if constexpr (!std::is_same_v<Smallest, Block>) {
        if (AddressOf(p) % Block::kSize != 0) {
            if (!FoldAligned<Smallest>(p, Smallest::MakeConstants())) return false;
            p += Smallest::kSize;
        }
    }
    return true;
}

// The first characters go one at a time, as in the plain loop, so a text
// of up to 15 characters costs what that loop costs, and no block read
// overlaps a character just written by the plain loop of a text before it.
// Then one block from there and the aligned one after it, or, where a block
// would cross the page's end, the characters up to an aligned place; the
// blocks after are aligned, so none reads past the terminator's block. Then
// two blocks a turn while neither holds the terminator (a pair starts on a
// boundary of two blocks, so it never spans two pages), and the block that
// holds it.
template <class Block>
BILMEX_BLOCK_ROUTINE __attribute__((noinline)) void FoldBlocksFrom(char* p)
{
    constexpr std::size_t size = Block::kSize;
    typename Block::Vector head{};
    const bool inPage = !NearPageEnd(p, size);
    if (inPage) {
        // A text that ends here needs no constants made.
        head = Block::LoadUnaligned(p);
        const LaneMask ends = Block::Zeros(head);
        if (ends != 0) return FoldLast<Block>(p, head, LowestLane(ends));
    }
    const typename Block::Constants k = Block::MakeConstants();
    if (inPage) {
        p = FoldFromUnaligned<Block>(p, head, k);
        if (p == nullptr) return;
    } else if (!FoldToBoundary<Block>(p)) {
        return;
    }
    if (AddressOf(p) % (2 * size) != 0) {
        if (!FoldAligned<Block>(p, k)) return;
        p += size;
    }
    for (;; p += 2 * size) {
        const typename Block::Vector v0 = Block::Load(p), v1 = Block::Load(p + size);
        if (Block::Zeros(Block::Min(v0, v1)) != 0) break;
        if (Block::HighBits(Block::Or(v0, v1)) != 0) {
            Block::Store(p, Block::Fold(v0, k));
            Block::Store(p + size, Block::Fold(v1, k));
        }
    }
    while (FoldAligned<Block>(p, k)) p += size;
}

// The loop over the first characters stands alone, so that a short text
// does not pay for the frame of the block part.
template <class Block>
BILMEX_BLOCK_ROUTINE char* FoldBlocks(char* text)
{
    // Every text of up to 15 characters ends within these.
    constexpr std::size_t kOneAtATime = 16;
    char* p = text;
    // Unrolled: each character's test of the terminator is a branch of its
    // own, which a text of a given length takes the same way every time.
#pragma GCC unroll 16
    for (char* const end = text + kOneAtATime; p != end; ++p) {
        if (*p == '\0') return text;
        *p = FoldChar(*p);
    }
    if (*p != '\0') FoldBlocksFrom<Block>(p);
    return text;
}

// ---- CompareFolded ------------------------------------------------------------

// The lanes at which a comparison of blocks va (of a) and vb (of b) stops:
// those whose raw characters differ, or where a ends. No codes are needed
// where none stops.
template <class Block>
BILMEX_BLOCK_INLINE LaneMask RawStops(typename Block::Vector va, typename Block::Vector vb)
{
    return (~Block::Equal(va, vb) | Block::Zeros(va)) & Block::kAll;
}

// The same by codes: the lanes whose codes differ, or where a ends. A text
// that ends is compared with its terminator's code 0, which is where a
// stops: past both ends the codes cannot differ.
template <class Block>
BILMEX_BLOCK_INLINE LaneMask CodeStops(typename Block::Vector va, typename Block::Vector vb,
                                       const typename Block::Constants& k)
{
    return (~Block::Equal(Block::Codes(va, k), Block::Codes(vb, k)) | Block::Zeros(va)) &
           Block::kAll;
}

// The codes of a pair of blocks of one text: only the capitals where the
// pair holds no character from 0x80 up, which the fold leaves alone.
template <class Block>
struct PairCodes {
    typename Block::Vector first, second;
};

template <class Block>
BILMEX_BLOCK_INLINE PairCodes<Block> CodesOfPair(typename Block::Vector v0,
                                                 typename Block::Vector v1,
                                                 const typename Block::Constants& k)
{
    if (Block::HighBits(Block::Or(v0, v1)) == 0)
        return {Block::Capitals(v0, k), Block::Capitals(v1, k)};
    return {Block::Codes(v0, k), Block::Codes(v1, k)};
}

// Whether the codes of a's pair of blocks and b's agree in every lane.
template <class Block>
BILMEX_BLOCK_INLINE bool CodesAgree(typename Block::Vector va0, typename Block::Vector va1,
                                    typename Block::Vector vb0, typename Block::Vector vb1,
                                    const typename Block::Constants& k)
{
    const PairCodes<Block> ca = CodesOfPair<Block>(va0, va1, k),
                           cb = CodesOfPair<Block>(vb0, vb1, k);
    return Block::LanesOf(Block::And(Block::Same(ca.first, cb.first),
                                     Block::Same(ca.second, cb.second))) == Block::kAll;
}

// The result at the first stop of a comparison.
inline std::int32_t DecidedAt(const char* a, const char* b, std::size_t at)
{
    return Sign(ComparisonCode(a[at]), ComparisonCode(b[at]));
}

// What DecisionIn gives where the blocks do not decide the comparison.
constexpr int kAgree = 2;

// How the blocks va of a and vb of b at position `at` decide the
// comparison in the lanes `counted`: -1, 0 or 1, or kAgree. The lanes where
// the raw characters differ, or a ends, are read by codes: made for both
// blocks where a block type makes them cheaply, else one character at a
// time, as SSE2 folds with comparisons, which cost more than a look-up of
// each character that differs.
template <class Block>
BILMEX_BLOCK_INLINE int DecisionIn(const char* a, const char* b, std::size_t at,
                                   typename Block::Vector va, typename Block::Vector vb,
                                   LaneMask counted, const typename Block::Constants& k)
{
    const LaneMask raw = RawStops<Block>(va, vb) & counted;
    if (raw == 0) return kAgree;
    if constexpr (Block::kCheapCodes) {
        const LaneMask stops = CodeStops<Block>(va, vb, k) & counted;
        return stops != 0 ? DecidedAt(a, b, at + LowestLane(stops)) : kAgree;
    } else {
        for (LaneMask lanes = raw; lanes != 0; lanes &= lanes - 1) {
            const std::size_t i = at + LowestLane(lanes);
            const unsigned codeA = ComparisonCode(a[i]), codeB = ComparisonCode(b[i]);
            if (codeA != codeB) return Sign(codeA, codeB);
            if (codeA == 0) return 0;
        }
        return kAgree;
    }
}

// Compares from character i on, below `count`. The blocks that stay in the
// pages of both texts go two a turn, with no test of the page ends between
// them; near a page end, a character at a time.
template <class Block>
BILMEX_BLOCK_ROUTINE __attribute__((noinline)) std::int32_t CompareCodesFrom(const char* a,
                                                                             const char* b,
                                                                             std::size_t i,
                                                                             std::size_t count)
{
    constexpr std::size_t size = Block::kSize;
    const typename Block::Constants k = Block::MakeConstants();
    while (i < count) {
        const std::size_t inPages = std::min(ToPageEnd(a + i), ToPageEnd(b + i));
        if (inPages < size) {
            for (const std::size_t end = std::min(count, i + inPages); i < end; ++i) {
                const unsigned codeA = ComparisonCode(a[i]), codeB = ComparisonCode(b[i]);
                if (codeA != codeB) return Sign(codeA, codeB);
                if (codeA == 0) return 0;
            }
            continue;
        }
        std::size_t blocks = inPages / size;
        for (; blocks >= 2 && count - i >= 2 * size; blocks -= 2, i += 2 * size) {
            const typename Block::Vector va0 = Block::LoadUnaligned(a + i),
                                         vb0 = Block::LoadUnaligned(b + i),
                                         va1 = Block::LoadUnaligned(a + i + size),
                                         vb1 = Block::LoadUnaligned(b + i + size);
            const bool aGoesOn = Block::Zeros(Block::Min(va0, va1)) == 0;
            if (aGoesOn && Block::LanesOf(Block::And(Block::Same(va0, vb0),
                                                     Block::Same(va1, vb1))) == Block::kAll)
                continue;
            if constexpr (Block::kCheapCodes)
                if (aGoesOn && CodesAgree<Block>(va0, va1, vb0, vb1, k)) continue;
            const int first = DecisionIn<Block>(a, b, i, va0, vb0, Block::kAll, k);
            if (first != kAgree) return first;
            const int second = DecisionIn<Block>(a, b, i + size, va1, vb1, Block::kAll, k);
            if (second != kAgree) return second;
        }
        for (; blocks >= 1 && i < count; --blocks, i += size) {
            const typename Block::Vector va = Block::LoadUnaligned(a + i),
                                         vb = Block::LoadUnaligned(b + i);
            const int decision = DecisionIn<Block>(a, b, i, va, vb, LanesUpTo<Block>(count - i), k);
            if (decision != kAgree) return decision;
        }
    }
    return 0;
}

// The first characters are compared one by one: in sort order most
// comparisons are decided there, before a block is worth reading. The rest
// goes by blocks.
template <class Block>
BILMEX_BLOCK_ROUTINE std::int32_t CompareBlocks(const char* a, const char* b, std::int32_t n)
{
    constexpr std::size_t kOneByOne = 4;
    if (n <= 0) return 0;
    const auto count = static_cast<std::size_t>(n);
    const std::size_t first = std::min(count, kOneByOne);
    for (std::size_t i = 0; i < first; ++i) {
        const unsigned codeA = ComparisonCode(a[i]), codeB = ComparisonCode(b[i]);
        if (codeA != codeB) return Sign(codeA, codeB);
        if (codeA == 0) return 0;
    }
    return count > first ? CompareCodesFrom<Block>(a, b, first, count) : 0;
}

}  // namespace bilmex::detail::BILMEX_TEXT_ISA

#include "common/text/detail/text_find_blocks.h"
