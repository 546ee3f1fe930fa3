// The text routines in 16-byte blocks with SSE2, the baseline of 64-bit x86
// processors. Without a byte shuffle, the letters of the accented characters
// come from comparisons with the runs of the fold table.

#include "common/text/detail/text_paths.h"

#if BILMEX_TEXT_X86

#define BILMEX_TEXT_ISA sse2
#define BILMEX_TEXT_TARGET "sse2"
#include "common/text/detail/text_blocks.h"
#include "common/text/detail/text_sse_block.h"

namespace bilmex::detail::sse2 {
namespace {

struct RunAccents {
    static constexpr bool kCheapCodes = false;  // forty operations a block

    // The runs' bounds and letters are constant blocks the loops read from
    // the constant pool: too many to keep in registers.
    struct Constants {};
    BILMEX_BLOCK_OP Constants MakeConstants() { return {}; }

    // The plain upper-case letter of each accented character, else 0.
    BILMEX_BLOCK_OP __m128i Letters(__m128i u)
    {
        __m128i letters = _mm_setzero_si128();
        for (const AccentRun& run : kAccentRuns) {
            const __m128i offset = _mm_sub_epi8(u, _mm_set1_epi8(static_cast<char>(run.first)));
            const __m128i length = _mm_set1_epi8(static_cast<char>(run.last - run.first));
            const __m128i inRun = _mm_cmpeq_epi8(_mm_min_epu8(offset, length), offset);
            letters = _mm_or_si128(
                letters, _mm_and_si128(inRun, _mm_set1_epi8(static_cast<char>(run.letter))));
        }
        return letters;
    }

    // An accented character becomes its letter with its own 0x20 (case)
    // bit; the others keep every bit.
    BILMEX_BLOCK_OP __m128i Fold(__m128i v, __m128i u, Constants)
    {
        const __m128i letters = Letters(u);
        const __m128i kept =
            _mm_or_si128(_mm_cmpeq_epi8(letters, _mm_setzero_si128()), _mm_set1_epi8(0x20));
        return _mm_or_si128(letters, _mm_and_si128(v, kept));
    }
};

using Block = SseBlock<RunAccents>;

}  // namespace

}  // namespace bilmex::detail::sse2

#include "common/text/detail/text_entry_points.h"

#endif
