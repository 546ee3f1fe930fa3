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
//   optionally Half, a block type of half the width, for texts of half a
//   block to a block.
//
// Reading past a terminator: an aligned block never spans two pages, so a
// routine may read the whole aligned block that holds a text's terminator.
// An unaligned block is read only where it stays in one page or where the
// text is known to go on into the next one. Such reads can leave the
// caller's buffer (but never its page), so the routines are kept out of
// AddressSanitizer; the differential fuzz targets check them instead. They
// write only the characters before the terminator, or the terminator
// itself, unchanged.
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

// Copies `count` characters (2 to 31) with two overlapping moves of a fixed
// size, which stay within the `count` characters.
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
    } else {
        twoMoves(std::integral_constant<std::size_t, 2>{});
    }
}

// A text of `length` characters (2 or more) that ends within the block v,
// read from `offset` characters before the text's start. Up to half a
// block, v is folded in a register and the text's characters written back
// in two moves; from half a block on, where the block type has halves
// (Block::Half), the half blocks at the text's start and at its end. Short
// texts are folded whether or not they hold a character from 0x80 up: in
// Portuguese words the test would go either way.
template <class Block>
BILMEX_BLOCK_INLINE void FoldWithin(char* text, typename Block::Vector v, unsigned offset,
                                    std::size_t length)
{
    if constexpr (requires { typename Block::Half; }) {
        using Half = typename Block::Half;
        if (length >= Half::kSize) {
            if (((Block::HighBits(v) >> offset) & LanesBelow(length)) == 0) return;
            char* last = text + length - Half::kSize;
            const typename Half::Vector head = Half::LoadUnaligned(text),
                                        tail = Half::LoadUnaligned(last);
            const typename Half::Constants k = Half::MakeConstants();
            Half::StoreUnaligned(text, Half::Fold(head, k));
            Half::StoreUnaligned(last, Half::Fold(tail, k));
            return;
        }
    }
    alignas(32) char folded[Block::kSize];
    Block::Store(folded, Block::Fold(v, Block::MakeConstants()));
    CopyFew(text, folded + offset, length);
}

// Folds and writes a whole block, unless it holds no character from 0x80 up.
template <class Block>
BILMEX_BLOCK_ROUTINE void FoldBlock(char* at, typename Block::Vector v,
                                    const typename Block::Constants& k)
{
    if (Block::HighBits(v) != 0) Block::StoreUnaligned(at, Block::Fold(v, k));
}

// The end of a text of a block or more: the pending block, and the block
// that ends at the terminator, which lies in `block` (read before either is
// written).
template <class Block>
BILMEX_BLOCK_INLINE void FoldLast(char* pendingAt, typename Block::Vector pending, char* block,
                                  LaneMask ends, const typename Block::Constants& k)
{
    char* last = block + LowestLane(ends) - Block::kSize;
    const typename Block::Vector tail = Block::LoadUnaligned(last);
    FoldBlock<Block>(pendingAt, pending, k);
    FoldBlock<Block>(last, tail, k);
}

// A text of one to four blocks, whose first block has been read: the
// blocks at its start, the block that ends at its terminator and, between
// them, up to two more.
template <class Block>
BILMEX_BLOCK_INLINE void FoldShort(char* text, typename Block::Vector head, std::size_t length,
                                   const typename Block::Constants& k)
{
    constexpr std::size_t size = Block::kSize;
    char* last = text + length - size;
    const typename Block::Vector tail = Block::LoadUnaligned(last);
    if (length > 2 * size) {
        const typename Block::Vector second = Block::LoadUnaligned(text + size);
        if (length > 3 * size) {
            const typename Block::Vector third = Block::LoadUnaligned(text + 2 * size);
            FoldBlock<Block>(text + 2 * size, third, k);
        }
        FoldBlock<Block>(text + size, second, k);
    }
    FoldBlock<Block>(text, head, k);
    FoldBlock<Block>(last, tail, k);
}

// A text whose first block, read at its start, holds no terminator: folded
// as that block, the aligned blocks after it and the block that ends at its
// terminator; these overlap, and folding twice gives the same characters. A block that
// overlaps a later one is written only after that one has been read, so no
// read waits for a write to the same bytes.
template <class Block>
BILMEX_BLOCK_INLINE void FoldLong(char* text)
{
    using Vector = typename Block::Vector;
    constexpr std::size_t size = Block::kSize;
    const Vector head = Block::LoadUnaligned(text);
    const typename Block::Constants k = Block::MakeConstants();
    // A text that ends within a few blocks is folded as a few blocks of
    // known places, all read before any is written.
    char* block = BlockStart(text, size) + size;
    for (unsigned count = 0; count < 3; ++count, block += size) {
        const LaneMask ends = Block::Zeros(Block::Load(block));
        if (ends != 0)
            return FoldShort<Block>(text, head,
                                    static_cast<std::size_t>(block - text) + LowestLane(ends), k);
    }
    char* pendingAt = text;
    Vector pending = head;
    block = BlockStart(text, size) + size;
    // Two blocks a turn while neither holds the terminator: the one before
    // them (pending) and the first are written, the second waits. A pair
    // starts on a boundary of two blocks, so it never spans two pages.
    if (AddressOf(block) % (2 * size) != 0) {
        const Vector v = Block::Load(block);
        FoldBlock<Block>(pendingAt, pending, k);
        pendingAt = block;
        pending = v;
        block += size;
    }
    for (;; block += 2 * size) {
        const Vector v0 = Block::Load(block), v1 = Block::Load(block + size);
        if (Block::Zeros(Block::Min(v0, v1)) != 0) break;
        if (__builtin_expect(Block::HighBits(Block::Or(pending, v0)) != 0, 0)) {
            Block::StoreUnaligned(pendingAt, Block::Fold(pending, k));
            Block::Store(block, Block::Fold(v0, k));
        }
        pendingAt = block + size;
        pending = v1;
    }
    for (;; block += size) {
        const Vector v = Block::Load(block);
        const LaneMask ends = Block::Zeros(v);
        if (ends != 0) return FoldLast<Block>(pendingAt, pending, block, ends, k);
        FoldBlock<Block>(pendingAt, pending, k);
        pendingAt = block;
        pending = v;
    }
}

// The first block is read at the text's start, where it stays in the page:
// a block read from before the start could take in characters that a
// caller has just written (the end of the text before it, folded a moment
// ago), and would wait for those writes. Near the page's end the aligned
// block that holds the start is read instead, which never leaves the page;
// a text that goes on past it goes on into the next page.
template <class Block>
BILMEX_BLOCK_ROUTINE char* FoldBlocks(char* text)
{
    constexpr std::size_t size = Block::kSize;
    // Texts of up to two characters cost less one character at a time.
    if (text[0] == '\0') return text;
    if (text[1] == '\0' || text[2] == '\0') {
        text[0] = FoldChar(text[0]);
        text[1] = FoldChar(text[1]);
        return text;
    }
    if (NearPageEnd(text, size)) {
        const auto offset = static_cast<unsigned>(AddressOf(text) % size);
        const typename Block::Vector first = Block::Load(BlockStart(text, size));
        const LaneMask ends = Block::Zeros(first) >> offset;
        if (ends != 0) {
            FoldWithin<Block>(text, first, offset, LowestLane(ends));
            return text;
        }
    }
    const typename Block::Vector head = Block::LoadUnaligned(text);
    const LaneMask ends = Block::Zeros(head);
    if (ends != 0) {
        FoldWithin<Block>(text, head, 0, LowestLane(ends));
        return text;
    }
    FoldLong<Block>(text);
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

// The first character is compared on its own: in sort order most
// comparisons are decided there, before a block is worth reading. Then the
// first block: while the raw characters agree no codes are needed, and most
// often the first raw difference is a difference of codes, which decides.
// The rest goes by CompareCodesFrom.
template <class Block>
BILMEX_BLOCK_ROUTINE std::int32_t CompareBlocks(const char* a, const char* b, std::int32_t n)
{
    constexpr std::size_t size = Block::kSize;
    if (n <= 0) return 0;
    const auto count = static_cast<std::size_t>(n);
    const unsigned firstA = ComparisonCode(a[0]), firstB = ComparisonCode(b[0]);
    if (firstA != firstB || firstA == 0) return Sign(firstA, firstB);
    if (count == 1) return 0;
    if (NearPageEnd(a, size) || NearPageEnd(b, size))
        return CompareCodesFrom<Block>(a, b, 1, count);
    const typename Block::Vector va = Block::LoadUnaligned(a), vb = Block::LoadUnaligned(b);
    const LaneMask counted = LanesUpTo<Block>(count);
    const LaneMask raw = RawStops<Block>(va, vb) & counted;
    if (raw != 0) {
        const std::size_t at = LowestLane(raw);
        const unsigned codeA = ComparisonCode(a[at]), codeB = ComparisonCode(b[at]);
        if (codeA != codeB || codeA == 0) return Sign(codeA, codeB);
        const int decision = DecisionIn<Block>(a, b, 0, va, vb, counted, Block::MakeConstants());
        if (decision != kAgree) return decision;
    }
    return count > size ? CompareCodesFrom<Block>(a, b, size, count) : 0;
}

}  // namespace bilmex::detail::BILMEX_TEXT_ISA

#include "common/text/detail/text_find_blocks.h"
