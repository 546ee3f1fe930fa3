// The system services of the setup procedure on Win32. Each moves bytes
// between the procedure and one system call; the decisions are the
// procedure's.
#include "setup/win32.h"

namespace setup {
namespace {

// Owns a directory search handle.
class FindHandle {
  public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

  private:
    HANDLE handle_;
};

bool IsOrdinary(const WIN32_FIND_DATAA& found)
{
    constexpr DWORD kSkipped =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (found.dwFileAttributes & kSkipped) == 0;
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

std::vector<std::string> Win32System::FindOrdinaryFiles(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    FindHandle search(FindFirstFileA(pattern.c_str(), &found));
    if (!search.Valid()) return names;
    do {
        if (IsOrdinary(found)) names.emplace_back(found.cFileName);
    } while (FindNextFileA(search.Get(), &found));
    return names;
}

PathKind Win32System::Inspect(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNone;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kFolder : PathKind::kFile;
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
    return setup::CreateShellLink(linkPath.c_str(), targetPath.c_str(), workingFolder.c_str());
}

int Win32System::WriteLinkFromTemplate(const std::string& linkPath, const std::string& targetPath)
{
    return setup::WriteLinkFromTemplate(linkPath.c_str(), targetPath.c_str());
}

int Win32System::ShowReport(WindowHandle owner, const std::string& text, const std::string& caption)
{
    return MessageBoxA(static_cast<HWND>(owner), text.c_str(), caption.c_str(),
                       MB_OK | MB_ICONINFORMATION);
}

}  // namespace setup
