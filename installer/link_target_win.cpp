// The uninstaller's shortcut test, run as LinkTarget.exe LINK PROGRAM: ends
// with code 0 when the shortcut file LINK points at PROGRAM, 1 when it does
// not or is no readable shortcut, 2 on a wrong command line. The file's bytes
// are judged by the portable reader; no shell object loads them.
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>

#include "common/detail/owners.h"
#include "installer/link_target.h"

namespace {

constexpr int kPointsAtProgram = 0;
constexpr int kOtherTarget = 1;
constexpr int kUsage = 2;

// Owns the argument list of CommandLineToArgvW.
class Arguments {
  public:
    Arguments() : list_(CommandLineToArgvW(GetCommandLineW(), &count_)) {}
    ~Arguments()
    {
        if (list_) LocalFree(list_);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;
    int Count() const { return list_ ? count_ : 0; }
    const wchar_t* operator[](int i) const { return list_[i]; }

  private:
    int count_ = 0;
    wchar_t** list_;
};

using bilmex::detail::FileHandle;

// The file's bytes, or none when it cannot be read or is larger than any
// shortcut the setup makes.
std::optional<std::string> ReadLinkFile(const wchar_t* path)
{
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes(installer::kMaxLinkBytes + 1, '\0');
    DWORD total = 0;
    DWORD got = 0;
    while (total < bytes.size() &&
           ReadFile(file.get(), bytes.data() + total, static_cast<DWORD>(bytes.size() - total),
                    &got, nullptr) &&
           got > 0)
        total += got;
    if (total > installer::kMaxLinkBytes) return std::nullopt;
    bytes.resize(total);
    return bytes;
}

// The program's path in the system code page, as a shortcut's LinkInfo
// spells it; none when it has no such spelling.
std::optional<std::string> AnsiPath(const wchar_t* path)
{
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy) return std::nullopt;
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, path, -1, ansi.data(), size, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(size - 1));
    return ansi;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const Arguments arguments;
    if (arguments.Count() != 3) return kUsage;
    const auto bytes = ReadLinkFile(arguments[1]);
    const auto program = AnsiPath(arguments[2]);
    if (!bytes || !program) return kOtherTarget;
    return installer::LinkPointsAt(*bytes, *program) ? kPointsAtProgram : kOtherTarget;
}
