// 16-byte blocks for the SSE2 and SSSE3 paths, included after
// text_blocks.h. The two differ only in how a block looks up its accented
// characters: `Accents::Fold(v, u, constants)` folds block v, given each
// character's offset u from 0xC0 after clearing its 0x20 bit (0 to 31 for
// 0xC0 to 0xFF, 64 or more for every other code) and the constants that
// `Accents::MakeConstants()` made.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace bilmex::detail::BILMEX_TEXT_ISA {

template <class Accents>
struct SseBlock {
    using Vector = __m128i;
    static constexpr std::size_t kSize = 16;
    static constexpr LaneMask kAll = 0xFFFF;
    static constexpr bool kCheapCodes = Accents::kCheapCodes;

    BILMEX_BLOCK_OP Vector Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
    BILMEX_BLOCK_OP Vector Load(const char* p)
    {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
    }
    BILMEX_BLOCK_OP Vector LoadUnaligned(const char* p)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    BILMEX_BLOCK_OP void Store(char* p, Vector v)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
    }
    BILMEX_BLOCK_OP void StoreUnaligned(char* p, Vector v)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }

    BILMEX_BLOCK_OP LaneMask LanesOf(Vector v)
    {
        return static_cast<LaneMask>(_mm_movemask_epi8(v));
    }
    BILMEX_BLOCK_OP LaneMask Zeros(Vector v)
    {
        return LanesOf(_mm_cmpeq_epi8(v, _mm_setzero_si128()));
    }
    BILMEX_BLOCK_OP LaneMask HighBits(Vector v) { return LanesOf(v); }
    BILMEX_BLOCK_OP LaneMask Equal(Vector a, Vector b) { return LanesOf(_mm_cmpeq_epi8(a, b)); }
    BILMEX_BLOCK_OP Vector Same(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
    BILMEX_BLOCK_OP Vector Min(Vector a, Vector b) { return _mm_min_epu8(a, b); }
    BILMEX_BLOCK_OP Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    BILMEX_BLOCK_OP Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }

    // The constant blocks of Fold and Codes, made once per call so that
    // loops keep them in registers.
    struct Constants {
        Vector fromC0, toLowerRange, lowerLimit, caseBit;
        typename Accents::Constants accents;
    };
    BILMEX_BLOCK_OP Constants MakeConstants()
    {
        return {Kept(Splat(0xC0)), Kept(Splat(0x80 - 'a')), Kept(Splat(0x80 + 26)),
                Kept(Splat(0x20)), Accents::MakeConstants()};
    }

    BILMEX_BLOCK_OP Vector Fold(Vector v, const Constants& k)
    {
        const Vector u = _mm_sub_epi8(_mm_andnot_si128(k.caseBit, v), k.fromC0);
        return Accents::Fold(v, u, k.accents);
    }

    // "a" to "z" in capitals: they are the characters that adding 0x80 - "a"
    // takes to the 26 lowest signed values. The codes of a block with no
    // character from 0x80 up.
    BILMEX_BLOCK_OP Vector Capitals(Vector v, const Constants& k)
    {
        const Vector lower = _mm_cmplt_epi8(_mm_add_epi8(v, k.toLowerRange), k.lowerLimit);
        return _mm_sub_epi8(v, _mm_and_si128(lower, k.caseBit));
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
        const Vector folded = _mm_or_si128(v, f.caseBit);
        const Vector exact = _mm_cmpeq_epi8(folded, f.exact);
        if constexpr (kShape == FilterShape::kExact) return exact;
        if constexpr (kShape == FilterShape::kTwoValues)
            return _mm_or_si128(exact, _mm_cmpeq_epi8(folded, f.rangeFirst));
        const Vector offset = _mm_sub_epi8(folded, f.rangeFirst);
        return _mm_or_si128(exact, _mm_cmpeq_epi8(_mm_min_epu8(offset, f.rangeLength), offset));
    }
};

}  // namespace bilmex::detail::BILMEX_TEXT_ISA
