// The two shortcut writers on Win32: the shell link object with its file
// persistence interface (method 1), and the stored template written out
// (method 2). Both write the whole shortcut to a temporary file beside the
// link and then move it over the link path in one step, so a shortcut that
// stood there is either replaced whole or kept as it was.
#include <objbase.h>
#include <shlobj.h>

#include "setup/win32.h"

namespace setup {
namespace {

WriteFault injectedFault = WriteFault::kNone;

// The component object runtime for the length of one shortcut: the shell
// link object cannot be created on a thread that has not initialised it.
class ComRuntime {
  public:
    ComRuntime() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComRuntime()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComRuntime(const ComRuntime&) = delete;
    ComRuntime& operator=(const ComRuntime&) = delete;

  private:
    HRESULT result_;
};

// Owns one interface pointer.
template <typename Interface>
class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (pointer_) pointer_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface* operator->() const { return pointer_; }
    void** Out() { return reinterpret_cast<void**>(&pointer_); }

  private:
    Interface* pointer_ = nullptr;
};

// Owns a file handle; Close reports whether the close succeeded.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close()
    {
        if (!Valid()) return true;
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The wide link path of method 1 holds 295 characters, its terminator
// included; a longer path is refused whole, never cut to name another file.
constexpr std::size_t kWideLinkRoom = 295;
constexpr int kTemporaryAttempts = 16;

// A new temporary file beside the link, open for writing. It is created new,
// so whatever already stands at one of those names (a file, a link) is never
// opened; the next name is tried instead.
FileHandle CreateTemporaryBeside(const char* linkPath, std::wstring& temporaryPath)
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const auto path = WidePath(TemporaryPathFor(linkPath, attempt).c_str());
        if (!path) return {};
        HANDLE file = CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            temporaryPath = *path;
            return FileHandle(file);
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    // An injected write fault stops halfway, as a disk that fills up would.
    const std::size_t count = injectedFault == WriteFault::kWrite ? bytes.size() / 2 : bytes.size();
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(count), &written, nullptr) &&
                    written == count;
    return ok && injectedFault != WriteFault::kWrite;
}

// Writes a file that another writer has closed through to the disk.
bool FlushToDisk(const std::wstring& path)
{
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid() && FlushFileBuffers(file.Get()) && file.Close();
}

// Moves the finished temporary file over the link path, replacing what
// stands there; a temporary file that cannot be moved is removed.
bool PutInPlace(const std::wstring& temporaryPath, const std::wstring& linkPath)
{
    const bool moved = injectedFault != WriteFault::kReplace &&
                       MoveFileExW(temporaryPath.c_str(), linkPath.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved) DeleteFileW(temporaryPath.c_str());
    return moved;
}

bool Discard(const std::wstring& temporaryPath)
{
    DeleteFileW(temporaryPath.c_str());
    return false;
}

}  // namespace

void SetWriteFaultForTesting(WriteFault fault)
{
    injectedFault = fault;
}

std::optional<std::wstring> WidePath(const char* path)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), size) != size) return std::nullopt;
    wide.resize(static_cast<std::size_t>(size - 1));
    return wide;
}

LinkPathFacts InspectLinkPath(const std::wstring& linkPath)
{
    LinkPathFacts facts;
    const DWORD attributes = GetFileAttributesW(linkPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return facts;
    facts.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kFolder : PathKind::kFile;
    facts.reparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // The link itself, not what it points to, for its count of hard links.
    FileHandle file(
        CreateFileW(linkPath.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (file.Valid() && GetFileInformationByHandle(file.Get(), &information)) {
        facts.linkCount = information.nNumberOfLinks;
        if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) facts.reparsePoint = true;
    }
    return facts;
}

int CreateShellLink(const char* linkPath, const char* targetPath, const char* workingFolder)
{
    ComRuntime runtime;
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.Out())))
        return 0;
    link->SetPath(targetPath);
    link->SetWorkingDirectory(workingFolder);
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return 0;
    const auto wideLinkPath = WidePath(linkPath);
    if (!wideLinkPath || wideLinkPath->size() >= kWideLinkRoom) return 0;
    std::wstring temporaryPath;
    if (!CreateTemporaryBeside(linkPath, temporaryPath).Valid()) return 0;
    // The reserved file is closed again: the object opens and writes it itself.
    const bool saved = SUCCEEDED(file->Save(temporaryPath.c_str(), TRUE)) &&
                       injectedFault != WriteFault::kWrite && FlushToDisk(temporaryPath);
    if (!saved) return Discard(temporaryPath);
    return PutInPlace(temporaryPath, *wideLinkPath) ? 1 : 0;
}

int WriteTemplateFile(const char* filePath, const LinkTemplate& linkTemplate)
{
    const auto widePath = WidePath(filePath);
    if (!widePath) return 0;
    std::wstring temporaryPath;
    FileHandle file = CreateTemporaryBeside(filePath, temporaryPath);
    if (!file.Valid()) return 0;
    const bool written =
        WriteAll(file.Get(), TemplateBytes(linkTemplate)) && FlushFileBuffers(file.Get()) != 0;
    if (!file.Close() || !written) return Discard(temporaryPath);
    return PutInPlace(temporaryPath, *widePath) ? 1 : 0;
}

int WriteLinkFromTemplate(const char* linkPath, const char* targetPath)
{
    const std::optional<LinkTemplate> found = FindTemplateFor(targetPath);
    return found ? WriteTemplateFile(linkPath, *found) : 0;
}

}  // namespace setup
