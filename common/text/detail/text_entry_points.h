// The three entry points of one instruction set's text path over its Block,
// included last by each text_<set>.cpp after it has defined Block. They are
// built for the instruction set too, so the routines inline into them.
#pragma once

namespace bilmex::detail::BILMEX_TEXT_ISA {

BILMEX_BLOCK_ROUTINE char* FoldText(char* text)
{
    return FoldBlocks<Block>(text);
}

BILMEX_BLOCK_ROUTINE std::int32_t CompareFolded(const char* a, const char* b, std::int32_t n)
{
    return CompareBlocks<Block>(a, b, n);
}

BILMEX_BLOCK_ROUTINE const char* FindFolded(const char* text, const char* pattern)
{
    return FindBlocks<Block>(text, pattern);
}

}  // namespace bilmex::detail::BILMEX_TEXT_ISA
