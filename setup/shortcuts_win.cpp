// The two shortcut writers on Win32: the shell link object with its file
// persistence interface (method 1), and the stored template written out
// (method 2). Both write the whole shortcut to a temporary file beside the
// link and then move it over the link path in one step, so a shortcut that
// stood there is either replaced whole or kept as it was.
#include <objbase.h>
#include <shlobj.h>

#include "common/detail/owners.h"
#include "setup/win32.h"

namespace setup {
namespace {

using bilmex::detail::ComPtr;
using bilmex::detail::ComRuntime;
using bilmex::detail::FileHandle;
using bilmex::detail::WidePath;

WriteFault injectedFault = WriteFault::kNone;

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

bool WriteAll(HANDLE file, std::string_view bytes)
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
    return file && FlushFileBuffers(file.get()) && file.reset();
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

LinkPathFacts LinkPathFactsOf(const std::wstring& linkPath)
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
    if (file && GetFileInformationByHandle(file.get(), &information)) {
        facts.linkCount = information.nNumberOfLinks;
        if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) facts.reparsePoint = true;
    }
    return facts;
}

int SaveShellLink(const char* linkPath, const char* targetPath, const char* workingFolder)
{
    const ComRuntime runtime;
    if (!runtime.usable()) return 0;
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.put_void())))
        return 0;
    if (FAILED(link->SetPath(targetPath)) || FAILED(link->SetWorkingDirectory(workingFolder)))
        return 0;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return 0;
    const auto wideLinkPath = WidePath(linkPath);
    if (!wideLinkPath || wideLinkPath->size() >= kWideLinkRoom) return 0;
    std::wstring temporaryPath;
    if (!CreateTemporaryBeside(linkPath, temporaryPath)) return 0;
    // The reserved file is closed again: the object opens and writes it itself.
    const bool saved = SUCCEEDED(file->Save(temporaryPath.c_str(), TRUE)) &&
                       injectedFault != WriteFault::kWrite && FlushToDisk(temporaryPath);
    if (!saved) return Discard(temporaryPath);
    return PutInPlace(temporaryPath, *wideLinkPath) ? 1 : 0;
}

int WriteFileInPlace(const char* filePath, std::string_view bytes)
{
    const auto widePath = WidePath(filePath);
    if (!widePath) return 0;
    std::wstring temporaryPath;
    FileHandle file = CreateTemporaryBeside(filePath, temporaryPath);
    if (!file) return 0;
    const bool written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get()) != 0;
    if (!file.reset() || !written) return Discard(temporaryPath);
    return PutInPlace(temporaryPath, *widePath) ? 1 : 0;
}

}  // namespace setup
