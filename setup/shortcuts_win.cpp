// Method 1 of the shortcut writers: the shell link object and its file
// persistence interface.
#include <objbase.h>
#include <shlobj.h>

#include "setup/win32.h"

namespace setup {
namespace {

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

// The wide link path holds 295 characters, its terminator included.
constexpr int kWideLinkRoom = 295;

}  // namespace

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
    // A link path that does not fit is not saved at all: a cut path would name
    // another file.
    wchar_t wideLinkPath[kWideLinkRoom];
    if (MultiByteToWideChar(CP_ACP, 0, linkPath, -1, wideLinkPath, kWideLinkRoom) == 0) return 0;
    return SUCCEEDED(file->Save(wideLinkPath, TRUE)) ? 1 : 0;
}

}  // namespace setup
