// The new name of a found *.DA2 file: any found name (the directory search
// may also match through a short name) gives either no new name or the same
// name with its last three characters replaced by "DAT".
#include <cctype>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "setup/setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(bytes), size);
    const std::optional<std::string> datName = setup::DatNameFor(name);
    const bool endsInDa2 = name.size() >= 4 && name.compare(name.size() - 4, 4, ".DA2") == 0;
    if (endsInDa2) FUZZ_CHECK(datName.has_value(), fuzz::Show(name) + " gave no new name");
    if (!datName) return 0;

    FUZZ_CHECK(name.size() >= 4, fuzz::Show(name) + " is too short for a new name");
    const std::string_view tail = std::string_view(name).substr(name.size() - 4);
    bool da2 = tail[0] == '.';
    for (std::size_t i = 1; i < 4; ++i)
        da2 = da2 && std::toupper(static_cast<unsigned char>(tail[i])) == "DA2"[i - 1];
    FUZZ_CHECK(da2, fuzz::Show(name) + " does not end in .DA2 but gave " + fuzz::Show(*datName));
    const std::string expected = name.substr(0, name.size() - 3) + "DAT";
    FUZZ_CHECK(*datName == expected, fuzz::Show(name) + " gave " + fuzz::Show(*datName));
    return 0;
}
