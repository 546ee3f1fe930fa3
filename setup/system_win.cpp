// The system services of the setup procedure on Win32. Each moves bytes
// between the procedure and one system call; the decisions are the
// procedure's.
#include "common/detail/owners.h"
#include "setup/win32.h"

namespace setup {
namespace {

using bilmex::detail::SearchHandle;
using bilmex::detail::WidePath;

// The name in the system code page without best fit: exact only when no
// character had to be replaced and the name converts back to the same wide
// name, so the code-page calls that follow reach this file and no other.
bool ToExactCodePageName(const wchar_t* wide, std::string& name)
{
    BOOL usedDefault = FALSE;
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return false;
    name.assign(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, name.data(), size, nullptr,
                            &usedDefault) != size)
        return false;
    name.resize(static_cast<std::size_t>(size - 1));
    return !usedDefault && WidePath(name.c_str()) == std::wstring(wide);
}

// A text that a call fills, grown until the whole text fits.
template <typename Fill>
std::string ReadWholeText(Fill fill)
{
    std::string text(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length + 1);
    }
}

}  // namespace

std::string Win32System::CurrentFolder()
{
    return ReadWholeText([](char* b, DWORD n) { return GetCurrentDirectoryA(n, b); });
}

std::vector<FoundEntry> Win32System::FindEntries(const std::string& pattern)
{
    std::vector<FoundEntry> entries;
    const auto widePattern = WidePath(pattern.c_str());
    if (!widePattern) return entries;
    WIN32_FIND_DATAW found;
    const SearchHandle search(FindFirstFileW(widePattern->c_str(), &found));
    if (!search) return entries;
    do {
        FoundEntry entry;
        entry.attributes = found.dwFileAttributes;
        entry.exactName = ToExactCodePageName(found.cFileName, entry.name);
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search.get(), &found));
    return entries;
}

PathKind Win32System::Inspect(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNone;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kFolder : PathKind::kFile;
}

LinkPathFacts Win32System::InspectLinkPath(const std::string& linkPath)
{
    // A path that does not convert cannot be written either: refused.
    const auto wide = WidePath(linkPath.c_str());
    return wide ? LinkPathFactsOf(*wide) : LinkPathFacts{PathKind::kFile, false, 0};
}

bool Win32System::CopyNoOverwrite(const std::string& from, const std::string& to)
{
    return CopyFileA(from.c_str(), to.c_str(), TRUE) != 0;
}

bool Win32System::Delete(const std::string& path)
{
    return DeleteFileA(path.c_str()) != 0;
}

std::string Win32System::WindowsFolder()
{
    return ReadWholeText([](char* b, DWORD n) { return GetWindowsDirectoryA(b, n); });
}

std::optional<std::string> Win32System::UserName()
{
    char name[101];
    DWORD size = sizeof name;
    if (!GetUserNameA(name, &size)) return std::nullopt;
    return std::string(name);
}

void Win32System::CreateFolder(const std::string& path)
{
    CreateDirectoryA(path.c_str(), nullptr);
}

int Win32System::CreateShellLink(const std::string& linkPath, const std::string& targetPath,
                                 const std::string& workingFolder)
{
    return SaveShellLink(linkPath.c_str(), targetPath.c_str(), workingFolder.c_str());
}

int Win32System::WriteTemplateFile(const std::string& filePath, const LinkTemplate& linkTemplate)
{
    return WriteFileInPlace(filePath.c_str(), TemplateBytes(linkTemplate));
}

int Win32System::ShowReport(WindowHandle owner, const std::string& text, const std::string& caption)
{
    return MessageBoxA(static_cast<HWND>(owner), text.c_str(), caption.c_str(),
                       MB_OK | MB_ICONINFORMATION);
}

std::optional<std::uint32_t> Win32System::WindowStationFlags()
{
    USEROBJECTFLAGS flags{};
    DWORD needed = 0;
    if (!GetUserObjectInformationA(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags,
                                   &needed))
        return std::nullopt;
    return flags.dwFlags;
}

void Win32System::WriteReport(const std::string& bytes)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    for (std::size_t at = 0; at < bytes.size(); at += written) {
        if (!WriteFile(output, bytes.data() + at, static_cast<DWORD>(bytes.size() - at), &written,
                       nullptr) ||
            written == 0)
            return;
    }
}

}  // namespace setup
