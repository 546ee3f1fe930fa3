// The scene of the setup program's Wine tests: product 1 installed in its
// fixed folder, the profile candidates the walk looks at, and a reset to the
// prefix as made.
#pragma once

#include "tests/wine/setup_driver.h"

namespace driver {

inline const std::string kProduct = "C:\\Tarv\\Zot";
inline const std::string kProgram = "C:\\Tarv\\Zot\\Zot.exe";
inline const std::string kElsewhere = "C:\\Outro";
inline const std::string kAllUsers1 = "C:\\windows\\All Users";
inline const std::string kAllUsers2 = "C:\\Documents and Settings\\All Users";
inline const std::string kAllUsers3 = "C:\\Users\\All Users";

inline std::string User5()
{
    return "C:\\Documents and Settings\\" + UserName();
}
inline std::string User6()
{
    return "C:\\Users\\" + UserName();
}
inline std::string MenuLink(const std::string& p)
{
    return p + "\\Menu Iniciar\\Programas\\Bilmex\\Trelvano.lnk";
}
inline std::string DesktopLink(const std::string& p)
{
    return p + "\\Desktop\\Trelvano.lnk";
}

inline void AddProfile(const std::string& profile, bool startMenu = true, bool desktop = true)
{
    MakeFolders(profile);
    if (startMenu) MakeFolders(profile + "\\Menu Iniciar\\Programas");
    if (desktop) MakeFolders(profile + "\\Desktop");
}

// Every case starts from the prefix as made, with the program installed.
inline void Reset(bool installProgram = true)
{
    for (const std::string& tree : {std::string("C:\\Tarv"), kElsewhere, kAllUsers1,
                                    std::string("C:\\Documents and Settings"), kAllUsers3,
                                    std::string("C:\\windows\\Profiles")})
        RemoveTree(tree);
    DeleteFileA(DesktopLink(User6()).c_str());
    RemoveTree(User6() + "\\Menu Iniciar");
    MakeFolders(kProduct);
    MakeFolders(kElsewhere);
    if (installProgram) WriteBytes(kProgram, "MZ stand-in for the product's program");
}

inline void CheckLink(const std::string& link)
{
    if (CHECK(Exists(link))) QueueLinkCheck(link, kProgram, kProduct);
}

}  // namespace driver
