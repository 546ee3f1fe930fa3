// The accented characters of a 16-byte block found by byte shuffles, for
// the SSSE3 path and the half blocks of the AVX2 path; included after
// text_sse_block.h.
#pragma once

#include <tmmintrin.h>

namespace bilmex::detail::BILMEX_TEXT_ISA {

struct ShuffleAccents {
    static constexpr bool kCheapCodes = true;  // two shuffles a block

    struct Constants {
        __m128i low, high, toIndex, halfBit;
    };
    BILMEX_BLOCK_OP Constants MakeConstants()
    {
        const unsigned char* table = kAccentChange.data();
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16)),
                Kept(_mm_set1_epi8(0x70)), Kept(_mm_set1_epi8(0x10))};
    }

    // Looks u up in kAccentChange with two shuffles. A shuffle gives 0 for an
    // index with its high bit set, so each half of the table answers only its
    // own 16 offsets: the saturating add sends every other offset to 0x80 or
    // above.
    BILMEX_BLOCK_OP __m128i Fold(__m128i v, __m128i u, const Constants& k)
    {
        const __m128i lowIndex = _mm_adds_epu8(u, k.toIndex);
        const __m128i highIndex = _mm_adds_epu8(_mm_xor_si128(u, k.halfBit), k.toIndex);
        const __m128i changes =
            _mm_or_si128(_mm_shuffle_epi8(k.low, lowIndex), _mm_shuffle_epi8(k.high, highIndex));
        return _mm_xor_si128(v, changes);
    }
};

}  // namespace bilmex::detail::BILMEX_TEXT_ISA
