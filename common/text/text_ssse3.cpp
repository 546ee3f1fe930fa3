// The text routines in 16-byte blocks with SSSE3: the accented characters
// fold by two byte shuffles of a table of the bits each one changes.
#include "common/text/detail/text_paths.h"

#if BILMEX_TEXT_X86

#define BILMEX_TEXT_ISA ssse3
#define BILMEX_TEXT_TARGET "ssse3"
#include "common/text/detail/text_blocks.h"
#include "common/text/detail/text_shuffle_accents.h"
#include "common/text/detail/text_sse_block.h"

namespace bilmex::detail::ssse3 {
namespace {

using Block = SseBlock<ShuffleAccents>;

}  // namespace

}  // namespace bilmex::detail::ssse3

#include "common/text/detail/text_entry_points.h"

#endif
