// The three entry points of one instruction set's text path over its Block,
// included last by each text_<set>.cpp after it has defined Block.
#pragma once

namespace bilmex::detail::BILMEX_TEXT_ISA {

char* FoldText(char* text)
{
    return FoldBlocks<Block>(text);
}

std::int32_t CompareFolded(const char* a, const char* b, std::int32_t n)
{
    return CompareBlocks<Block>(a, b, n);
}

const char* FindFolded(const char* text, const char* pattern)
{
    return FindBlocks<Block>(text, pattern);
}

}  // namespace bilmex::detail::BILMEX_TEXT_ISA
