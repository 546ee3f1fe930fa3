// What both kinds of package install for a catalogue row, for their tests:
// the row, its files in the product's folder, and the check that the
// program and the setup program in place are the ones the build packed.
#pragma once

#include <string>

#include "setup/setup.h"
#include "tests/wine/setup_driver.h"

namespace package_files {

inline const setup::ProductEntry& Row(int product)
{
    return setup::ProductCatalogue()[static_cast<std::size_t>(product - 1)];
}

inline std::string InFolder(const setup::ProductEntry& row, const std::string& file)
{
    return std::string(row.folder) + "\\" + file;
}

inline std::string SetupFile(int product)
{
    return "Setup" + std::to_string(product) + ".exe";
}

// The program the packages carry for the row: the build's stand-in.
inline std::string PackedProgram(const setup::ProductEntry& row)
{
    return driver::ProgramInBinDir(std::string("standin\\") + row.programFile);
}

inline void CheckProgramAndSetup(check::Where where, int product)
{
    const setup::ProductEntry& row = Row(product);
    check::That(where, driver::ReadBytes(row.targetPath) == driver::ReadBytes(PackedProgram(row)),
                "the packed program is installed");
    check::That(where,
                driver::ReadBytes(InFolder(row, SetupFile(product))) ==
                    driver::ReadBytes(driver::SetupProgram(product)),
                "the setup program is installed");
}

}  // namespace package_files
