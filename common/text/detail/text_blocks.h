// The block-wise text routines, written once for any block width. Each
// instruction set's source defines BILMEX_TEXT_ISA (its namespace) and
// BILMEX_TEXT_TARGET (its target, as in "avx2"), includes this header, and
// instantiates the routines with its own Block type:
//   Vector, kSize (16 or 32), kAll (the lane mask of every lane);
//   Load (aligned), LoadUnaligned, Store (aligned), StoreUnaligned;
//   LanesOf (the lane mask of a comparison), Zeros, HighBits, Equal;
//   Min, Or, And (per lane);
//   Constants, MakeConstants, Fold and Codes (whole blocks);
//   Filter, FilterOf (a CodeFilter in vectors) and Matches<FilterShape>;
//   optionally Half, a block type of half the width for shorter texts.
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

// The lanes below the lowest set one.
inline LaneMask LanesBelowLowest(LaneMask lanes)
{
    return (lanes & (0u - lanes)) - 1;
}

// The lanes below `count` (count below 32).
inline LaneMask LanesBelow(std::size_t count)
{
    return (LaneMask{1} << count) - 1;
}

// -1, 0 or 1 without a branch: comparisons in sort order go either way.
inline int Sign(unsigned a, unsigned b)
{
    return static_cast<int>(a > b) - static_cast<int>(a < b);
}

// ---- FoldText ---------------------------------------------------------------

// Writes the changed characters of a folded block, in the given lanes only:
// for a text shorter than a block, which shares its blocks with characters
// that are not its own.
template <class Block>
BILMEX_BLOCK_ROUTINE void FoldLanes(char* block, typename Block::Vector v, LaneMask lanes)
{
    if ((Block::HighBits(v) & lanes) == 0) return;
    const typename Block::Vector folded = Block::Fold(v, Block::MakeConstants());
    alignas(32) char out[Block::kSize];
    Block::StoreUnaligned(out, folded);
    for (LaneMask changed = ~Block::Equal(folded, v) & lanes; changed != 0;
         changed &= changed - 1) {
        const unsigned i = LowestLane(changed);
        block[i] = out[i];
    }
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
BILMEX_BLOCK_ROUTINE inline char* FoldLast(char* text, char* pendingAt,
                                           typename Block::Vector pending, char* block,
                                           LaneMask ends, const typename Block::Constants& k)
{
    char* last = block + LowestLane(ends) - Block::kSize;
    const typename Block::Vector tail = Block::LoadUnaligned(last);
    FoldBlock<Block>(pendingAt, pending, k);
    FoldBlock<Block>(last, tail, k);
    return text;
}

// A text shorter than a block but at least half a block long, where the
// block type has halves (Block::Half): the half blocks at its start and at
// its end. Whether it did.
template <class Block>
BILMEX_BLOCK_ROUTINE inline bool FoldInHalves(char* text, std::size_t length)
{
    if constexpr (requires { typename Block::Half; }) {
        using Half = typename Block::Half;
        if (length < Half::kSize) return false;
        char* last = text + length - Half::kSize;
        const typename Half::Vector head = Half::LoadUnaligned(text),
                                    tail = Half::LoadUnaligned(last);
        const typename Half::Constants k = Half::MakeConstants();
        FoldBlock<Half>(text, head, k);
        FoldBlock<Half>(last, tail, k);
        return true;
    } else {
        static_cast<void>(text);
        static_cast<void>(length);
        return false;
    }
}

// A text of one to four blocks, whose first block has been read: the
// blocks at its start, the block that ends at its terminator and, between
// them, up to two more.
template <class Block>
BILMEX_BLOCK_ROUTINE inline void FoldShort(char* text, typename Block::Vector head,
                                           std::size_t length, const typename Block::Constants& k)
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

// A text of a block or more is folded as the block at its start, the
// aligned blocks after it, and the block that ends at its terminator; these
// overlap, and folding twice gives the same characters. A block that
// overlaps a later one is written only after that one has been read, so no
// read waits for a write to the same bytes.
template <class Block>
BILMEX_BLOCK_ROUTINE char* FoldBlocks(char* text)
{
    using Vector = typename Block::Vector;
    constexpr std::size_t size = Block::kSize;
    const auto offset = static_cast<unsigned>(AddressOf(text) % size);
    char* aligned = BlockStart(text, size);
    const Vector first = Block::Load(aligned);
    const LaneMask firstEnds = Block::Zeros(first) >> offset;
    if (firstEnds != 0) {  // shorter than the rest of its aligned block
        if (!FoldInHalves<Block>(text, LowestLane(firstEnds)))
            FoldLanes<Block>(aligned, first, LanesBelowLowest(firstEnds) << offset);
        return text;
    }
    // The text goes on into the next aligned block, so a block read at its
    // start stays in its pages.
    Vector pending = Block::LoadUnaligned(text);
    const LaneMask headEnds = Block::Zeros(pending);
    if (headEnds != 0) {  // shorter than a block
        if (!FoldInHalves<Block>(text, LowestLane(headEnds)))
            FoldLanes<Block>(text, pending, LanesBelowLowest(headEnds));
        return text;
    }
    const typename Block::Constants k = Block::MakeConstants();
    // A text that ends within a few blocks is folded as a few blocks of
    // known places, all read before any is written.
    char* block = aligned + size;
    for (unsigned count = 0; count < 3; ++count, block += size) {
        const LaneMask ends = Block::Zeros(Block::Load(block));
        if (ends != 0) {
            FoldShort<Block>(text, pending,
                             static_cast<std::size_t>(block - text) + LowestLane(ends), k);
            return text;
        }
    }
    char* pendingAt = text;
    block = aligned + size;
    // Two blocks a turn while neither holds the terminator: the one before
    // them (pending) and the first are written, the second waits. A pair
    // starts on a boundary of two blocks, so it never spans two pages.
    if (AddressOf(block) % (2 * size) != 0) {
        const Vector v = Block::Load(block);
        const LaneMask ends = Block::Zeros(v);
        if (ends != 0) return FoldLast<Block>(text, pendingAt, pending, block, ends, k);
        FoldBlock<Block>(pendingAt, pending, k);
        pendingAt = block;
        pending = v;
        block += size;
    }
    for (;; block += 2 * size) {
        const Vector v0 = Block::Load(block), v1 = Block::Load(block + size);
        if (Block::Zeros(Block::Min(v0, v1)) != 0) break;
        if (Block::HighBits(Block::Or(pending, v0)) != 0) {
            Block::StoreUnaligned(pendingAt, Block::Fold(pending, k));
            Block::Store(block, Block::Fold(v0, k));
        }
        pendingAt = block + size;
        pending = v1;
    }
    for (;; block += size) {
        const Vector v = Block::Load(block);
        const LaneMask ends = Block::Zeros(v);
        if (ends != 0) return FoldLast<Block>(text, pendingAt, pending, block, ends, k);
        FoldBlock<Block>(pendingAt, pending, k);
        pendingAt = block;
        pending = v;
    }
}

// ---- CompareFolded ------------------------------------------------------------

// Compares from character i on, by codes where the raw characters differ.
// A text that ends is compared with its terminator's code 0, which is where
// a stops: past both ends the codes cannot differ.
template <class Block>
BILMEX_BLOCK_ROUTINE __attribute__((noinline)) std::int32_t CompareCodesFrom(const char* a,
                                                                             const char* b,
                                                                             std::size_t i,
                                                                             std::size_t count)
{
    constexpr std::size_t size = Block::kSize;
    const typename Block::Constants k = Block::MakeConstants();
    while (i < count) {
        if (NearPageEnd(a + i, size) || NearPageEnd(b + i, size)) {
            // Character by character up to the nearer page end.
            const std::size_t end =
                std::min(count, i + std::min(ToPageEnd(a + i), ToPageEnd(b + i)));
            for (; i < end; ++i) {
                const unsigned codeA = ComparisonCode(a[i]), codeB = ComparisonCode(b[i]);
                if (codeA != codeB) return Sign(codeA, codeB);
                if (codeA == 0) return 0;
            }
            continue;
        }
        const typename Block::Vector va = Block::LoadUnaligned(a + i),
                                     vb = Block::LoadUnaligned(b + i);
        const LaneMask counted = count - i >= size ? Block::kAll : LanesBelow(count - i);
        const LaneMask ends = Block::Zeros(va);
        if (((~Block::Equal(va, vb) | ends) & counted) != 0) {
            const LaneMask stops =
                (~Block::Equal(Block::Codes(va, k), Block::Codes(vb, k)) | ends) & counted;
            if (stops != 0) {
                const std::size_t at = i + LowestLane(stops);
                return Sign(ComparisonCode(a[at]), ComparisonCode(b[at]));
            }
        }
        i += size;
    }
    return 0;
}

// One pass. While the raw characters agree no codes are needed, and most
// often the first raw difference is a difference of codes, which decides;
// where it is not (another case or accent) the block is compared by codes.
// The first block is compared here, the rest by CompareCodesFrom.
template <class Block>
BILMEX_BLOCK_ROUTINE std::int32_t CompareBlocks(const char* a, const char* b, std::int32_t n)
{
    if (n <= 0) return 0;
    constexpr std::size_t size = Block::kSize;
    const auto count = static_cast<std::size_t>(n);
    if (NearPageEnd(a, size) || NearPageEnd(b, size))
        return CompareCodesFrom<Block>(a, b, 0, count);
    const typename Block::Vector va = Block::LoadUnaligned(a), vb = Block::LoadUnaligned(b);
    const LaneMask counted = count >= size ? Block::kAll : LanesBelow(count);
    const LaneMask ends = Block::Zeros(va);
    const LaneMask rawStops = (~Block::Equal(va, vb) | ends) & counted;
    if (rawStops != 0) {
        const std::size_t at = LowestLane(rawStops);
        const unsigned codeA = ComparisonCode(a[at]), codeB = ComparisonCode(b[at]);
        if (codeA != codeB || codeA == 0) return Sign(codeA, codeB);
        const typename Block::Constants k = Block::MakeConstants();
        const LaneMask stops =
            (~Block::Equal(Block::Codes(va, k), Block::Codes(vb, k)) | ends) & counted;
        if (stops != 0) {
            const std::size_t stop = LowestLane(stops);
            return Sign(ComparisonCode(a[stop]), ComparisonCode(b[stop]));
        }
    }
    return count > size ? CompareCodesFrom<Block>(a, b, size, count) : 0;
}

}  // namespace bilmex::detail::BILMEX_TEXT_ISA

#include "common/text/detail/text_find_blocks.h"
