// Text shared by the benchmarks: Portuguese words in Windows-1252.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace bench {

// Portuguese words in Windows-1252, accents and case mixed, cut to a size.
inline std::string PortugueseTextOf(std::size_t size)
{
    const char* words[] = {
        "S\xE3o",
        "Paulo",
        "a\xE7\xE3o",
        "CORA\xC7\xC3O",
        "m\xE9"
        "dico",
        "Jos\xE9",
        "Ant\xF4nio",
        "rua",
        "avenida",
        "n\xFAmero",
        "Pra\xE7"
        "a",
        "ELETR\xD4NICO",
        "\xE1gua",
        "pol\xEDtica",
        "Bel\xE9m",
        "fam\xEDlia",
        "endere\xE7o",
        "do",
        "da",
        "e",
        "PREFEITURA",
        "municipal",
        "Goi\xE2nia",
        "caf\xE9",
        "informa\xE7\xF5"
        "es",
    };
    std::mt19937 random(2024);
    std::string out;
    out.reserve(size + 32);
    while (out.size() < size) {
        out += words[random() % std::size(words)];
        out += random() % 12 == 0 ? ", " : " ";
    }
    out.resize(size);
    return out;
}

}  // namespace bench
