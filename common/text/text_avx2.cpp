// The text routines in 32-byte blocks with AVX2. The byte shuffle works in
// each 16-byte half of a block, so each half of the table of accents is
// loaded into both.
#include "common/text/detail/text_paths.h"

#if BILMEX_TEXT_X86

#include <immintrin.h>

#define BILMEX_TEXT_ISA avx2
#define BILMEX_TEXT_TARGET "avx2"
#include "common/text/detail/text_blocks.h"
#include "common/text/detail/text_shuffle_accents.h"
#include "common/text/detail/text_sse_block.h"

namespace bilmex::detail::avx2 {
namespace {

struct Block {
    // 16-byte blocks, for texts of 16 to 31 characters.
    using Half = SseBlock<ShuffleAccents>;
    using Vector = __m256i;
    static constexpr std::size_t kSize = 32;
    static constexpr LaneMask kAll = 0xFFFFFFFF;
    static constexpr bool kCheapCodes = true;

    BILMEX_BLOCK_OP Vector Splat(unsigned char c) { return _mm256_set1_epi8(static_cast<char>(c)); }
    BILMEX_BLOCK_OP Vector Load(const char* p)
    {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
    }
    BILMEX_BLOCK_OP Vector LoadUnaligned(const char* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    BILMEX_BLOCK_OP void Store(char* p, Vector v)
    {
        _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
    }
    BILMEX_BLOCK_OP void StoreUnaligned(char* p, Vector v)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }

    BILMEX_BLOCK_OP LaneMask LanesOf(Vector v)
    {
        return static_cast<LaneMask>(_mm256_movemask_epi8(v));
    }
    BILMEX_BLOCK_OP LaneMask Zeros(Vector v)
    {
        return LanesOf(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()));
    }
    BILMEX_BLOCK_OP LaneMask HighBits(Vector v) { return LanesOf(v); }
    BILMEX_BLOCK_OP LaneMask Equal(Vector a, Vector b) { return LanesOf(_mm256_cmpeq_epi8(a, b)); }

    BILMEX_BLOCK_OP Vector Same(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
    BILMEX_BLOCK_OP Vector Min(Vector a, Vector b) { return _mm256_min_epu8(a, b); }
    BILMEX_BLOCK_OP Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    BILMEX_BLOCK_OP Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }

    // The constant blocks of Fold and Codes, made once per call so that
    // loops keep them in registers.
    struct Constants {
        Vector low, high, fromC0, toIndex, halfBit, toLowerRange, lowerLimit, caseBit;
    };
    BILMEX_BLOCK_OP Constants MakeConstants()
    {
        const unsigned char* table = kAccentChange.data();
        return {
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table))),
            _mm256_broadcastsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16))),
            Kept(Splat(0xC0)),
            Kept(Splat(0x70)),
            Kept(Splat(0x10)),
            Kept(Splat(0x80 - 'a')),
            Kept(Splat(0x80 + 26)),
            Kept(Splat(0x20))};
    }

    // Folds by looking up the bits each accented character changes. The
    // offset u from 0xC0, with the 0x20 bit cleared first, is 0 to 31 for
    // 0xC0 to 0xFF and 64 or more for every other code. A shuffle gives 0
    // for an index with its high bit set, so each half of the table answers
    // only its own 16 offsets: the saturating add sends every other offset
    // to 0x80 or above.
    BILMEX_BLOCK_OP Vector Fold(Vector v, const Constants& k)
    {
        const Vector u = _mm256_sub_epi8(_mm256_andnot_si256(k.caseBit, v), k.fromC0);
        const Vector lowIndex = _mm256_adds_epu8(u, k.toIndex);
        const Vector highIndex = _mm256_adds_epu8(_mm256_xor_si256(u, k.halfBit), k.toIndex);
        const Vector changes = _mm256_or_si256(_mm256_shuffle_epi8(k.low, lowIndex),
                                               _mm256_shuffle_epi8(k.high, highIndex));
        return _mm256_xor_si256(v, changes);
    }

    // "a" to "z" in capitals: they are the characters that adding 0x80 - "a"
    // takes to the 26 lowest signed values. The codes of a block with no
    // character from 0x80 up.
    BILMEX_BLOCK_OP Vector Capitals(Vector v, const Constants& k)
    {
        const Vector lower = _mm256_cmpgt_epi8(k.lowerLimit, _mm256_add_epi8(v, k.toLowerRange));
        return _mm256_sub_epi8(v, _mm256_and_si256(lower, k.caseBit));
    }

    BILMEX_BLOCK_OP Vector Codes(Vector v, const Constants& k) { return Capitals(Fold(v, k), k); }

    struct Filter {
        Vector caseBit, exact, rangeFirst, rangeLength;
    };
    BILMEX_BLOCK_OP Filter FilterOf(const CodeFilter& f)
    {
        return {Splat(f.caseBit), Splat(f.exact), Splat(f.rangeFirst), Splat(f.rangeLength)};
    }
    // 0xFF in the lanes whose characters pass the filter (PassesFilter, per
    // lane), else 0, testing only what the filter's shape needs.
    template <FilterShape kShape>
    BILMEX_BLOCK_OP Vector Matches(Vector v, const Filter& f)
    {
        const Vector folded = _mm256_or_si256(v, f.caseBit);
        const Vector exact = _mm256_cmpeq_epi8(folded, f.exact);
        if constexpr (kShape == FilterShape::kExact) return exact;
        if constexpr (kShape == FilterShape::kTwoValues)
            return _mm256_or_si256(exact, _mm256_cmpeq_epi8(folded, f.rangeFirst));
        const Vector offset = _mm256_sub_epi8(folded, f.rangeFirst);
        return _mm256_or_si256(exact,
                               _mm256_cmpeq_epi8(_mm256_min_epu8(offset, f.rangeLength), offset));
    }
};

}  // namespace

}  // namespace bilmex::detail::avx2

#include "common/text/detail/text_entry_points.h"

#endif
