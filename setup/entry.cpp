// The product catalogue, the start mode and the setup entry of each row.
#include "common/detail/standard.h"
#include "setup/setup.h"

namespace setup {

std::span<const ProductEntry> ProductCatalogue()
{
    // The target path is spelt from the row's folder and program file, so the
    // two can never disagree.
    static const ProductEntry kCatalogue[] = {
#define BILMEX_PRODUCT(row, displayName, programFile, folder) \
    {displayName, programFile, folder, folder "\\" programFile, StoredTemplate(row)},
#include "setup/products.inc"
#undef BILMEX_PRODUCT
    };
    return kCatalogue;
}

const char* CommandTextOf(const char* commandLine)
{
    auto code = [](const char* c) { return static_cast<unsigned char>(*c); };
    const char* p = commandLine;
    bool quoted = false;
    while (code(p) > ' ' || (*p != '\0' && quoted)) {
        if (*p == '"') quoted = !quoted;
        ++p;
    }
    while (*p != '\0' && code(p) <= ' ') ++p;
    return p;
}

bool StartCommandGate::Admit(std::uintptr_t textAddress, bool sentByAnotherThread)
{
    if (taken_ || sentByAnotherThread || textAddress != commandText_) return false;
    taken_ = true;
    return true;
}

SetupMode StartModeFromText(const char* commandText)
{
    return commandText == nullptr ? 0 : bilmex::detail::DecimalToInt(commandText);
}

int RunCatalogueSetup(SystemServices& system, WindowHandle owner, int product, SetupMode startMode)
{
    const auto catalogue = ProductCatalogue();
    if (product < 1 || static_cast<std::size_t>(product) > catalogue.size()) return 0;
    const ProductEntry& row = catalogue[static_cast<std::size_t>(product - 1)];
    return RunProductSetup(system, owner, row.displayName, row.programFile, row.folder, startMode);
}

}  // namespace setup
