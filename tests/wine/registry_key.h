// A key of HKEY_LOCAL_MACHINE read in one registry view, for the package
// tests: its texts, numbers and subkeys, with markers for what is missing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace registry {

// The 64-bit build's products are listed in the 64-bit registry view, the
// 32-bit build's in the 32-bit view.
constexpr bool k64Bit = sizeof(void*) == 8;
constexpr REGSAM kProductView = k64Bit ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
constexpr REGSAM kOtherView = k64Bit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

// Where "Add or remove programs" finds the installed programs.
inline const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class RegistryKey {
  public:
    RegistryKey(const std::string& path, REGSAM view)
    {
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, &key_) !=
            ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RegistryKey()
    {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool Exists() const { return key_ != nullptr; }
    std::string Text(const char* name) const
    {
        char value[1024] = "<garbage>";
        DWORD size = sizeof value - 1;
        DWORD type = 0;
        if (key_ == nullptr ||
            RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
                ERROR_SUCCESS)
            return "<missing>";
        if (type != REG_SZ && type != REG_EXPAND_SZ) return "<not a text>";
        value[size] = '\0';
        return value;
    }
    std::optional<DWORD> Number(const char* name) const
    {
        DWORD value = 0xDEADBEEF;
        DWORD size = sizeof value;
        DWORD type = 0;
        if (key_ == nullptr ||
            RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD)
            return std::nullopt;
        return value;
    }
    std::vector<std::string> SubkeyNames() const
    {
        std::vector<std::string> names;
        char name[256];
        for (DWORD i = 0; key_ != nullptr; ++i) {
            DWORD size = sizeof name;
            if (RegEnumKeyExA(key_, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            names.emplace_back(name, size);
        }
        return names;
    }

  private:
    HKEY key_ = nullptr;
};

}  // namespace registry
