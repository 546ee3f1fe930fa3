// The text routines in 16-byte blocks with SSE2, the baseline of 64-bit x86
// processors. Without a byte shuffle, the letters of the accented characters
// come from comparisons with the runs of the fold table.
#include <iterator>

#include "common/text/detail/text_paths.h"

#if BILMEX_TEXT_X86

#define BILMEX_TEXT_ISA sse2
#define BILMEX_TEXT_TARGET "sse2"
#include "common/text/detail/text_blocks.h"
#include "common/text/detail/text_sse_block.h"

namespace bilmex::detail::sse2 {
namespace {

struct RunAccents {
    static constexpr std::size_t kRuns = std::size(kAccentRuns);

    // The bounds and letters of the runs as blocks, made once per call.
    // They are too many for the registers, so a loop reads them from the
    // stack.
    struct Constants {
        __m128i first[kRuns], length[kRuns], letter[kRuns], caseBit;
    };
    BILMEX_BLOCK_OP Constants MakeConstants()
    {
        Constants k;
        for (std::size_t r = 0; r < kRuns; ++r) {
            const AccentRun& run = kAccentRuns[r];
            k.first[r] = Kept(_mm_set1_epi8(static_cast<char>(run.first)));
            k.length[r] = Kept(_mm_set1_epi8(static_cast<char>(run.last - run.first)));
            k.letter[r] = Kept(_mm_set1_epi8(static_cast<char>(run.letter)));
        }
        k.caseBit = Kept(_mm_set1_epi8(0x20));
        return k;
    }

    // The plain upper-case letter of each accented character, else 0.
    BILMEX_BLOCK_OP __m128i Letters(__m128i u, const Constants& k)
    {
        __m128i letters = _mm_setzero_si128();
        for (std::size_t r = 0; r < kRuns; ++r) {
            const __m128i offset = _mm_sub_epi8(u, k.first[r]);
            const __m128i inRun = _mm_cmpeq_epi8(_mm_min_epu8(offset, k.length[r]), offset);
            letters = _mm_or_si128(letters, _mm_and_si128(inRun, k.letter[r]));
        }
        return letters;
    }

    // An accented character becomes its letter with its own 0x20 (case)
    // bit; the others keep every bit.
    BILMEX_BLOCK_OP __m128i Fold(__m128i v, __m128i u, const Constants& k)
    {
        const __m128i letters = Letters(u, k);
        const __m128i kept = _mm_or_si128(_mm_cmpeq_epi8(letters, _mm_setzero_si128()), k.caseBit);
        return _mm_or_si128(letters, _mm_and_si128(v, kept));
    }
};

using Block = SseBlock<RunAccents>;

}  // namespace

}  // namespace bilmex::detail::sse2

#include "common/text/detail/text_entry_points.h"

#endif
