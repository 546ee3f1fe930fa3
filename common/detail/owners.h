// Scoped owners for what the Windows edges open: kernel handles, search
// handles, modules, GDI objects, COM interface pointers and the component
// runtime itself. Every owner gives its handle back when it goes; none is
// copied. Method names follow the standard library's: get, release, reset.
#pragma once

#include <windows.h>

#include <utility>

namespace bilmex::detail {

template <typename Handle>
constexpr Handle NullHandle()
{
    return nullptr;
}
inline HANDLE InvalidHandle()
{
    return INVALID_HANDLE_VALUE;
}

// A handle given back by Release(handle) when the owner goes. Invalid is the
// value that holds nothing: null for most handles, INVALID_HANDLE_VALUE for
// files and searches. Release returns whether giving the handle back
// succeeded, which reset() reports (a file whose last writes fail on close).
template <typename Handle, bool (*Release)(Handle), Handle (*Invalid)() = NullHandle<Handle>>
class Owned {
  public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Invalid())) {}
    Owned& operator=(Owned&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Invalid(); }
    // Gives the handle up without releasing it.
    Handle release() { return std::exchange(handle_, Invalid()); }
    // Releases the handle now: true when it was given back, or none was held.
    bool reset()
    {
        if (handle_ == Invalid()) return true;
        return Release(std::exchange(handle_, Invalid()));
    }

  private:
    Handle handle_ = Invalid();
};

inline bool CloseKernelHandle(HANDLE handle)
{
    return CloseHandle(handle) != 0;
}
inline bool CloseSearch(HANDLE search)
{
    return FindClose(search) != 0;
}
inline bool UnloadModule(HMODULE module)
{
    return FreeLibrary(module) != 0;
}
inline bool UnmapView(void* view)
{
    return UnmapViewOfFile(view) != 0;
}

// CreateFile's handles and FindFirstFile's searches hold nothing as
// INVALID_HANDLE_VALUE; mappings, processes and events as null.
using FileHandle = Owned<HANDLE, CloseKernelHandle, InvalidHandle>;
using SearchHandle = Owned<HANDLE, CloseSearch, InvalidHandle>;
using KernelHandle = Owned<HANDLE, CloseKernelHandle>;
using LibraryModule = Owned<HMODULE, UnloadModule>;
using MappedView = Owned<void*, UnmapView>;

// One COM interface pointer, released when it goes.
template <typename Interface>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (pointer_) pointer_->Release();
    }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // Where a creating call writes the pointer; whatever was held goes first.
    Interface** put()
    {
        if (pointer_) std::exchange(pointer_, nullptr)->Release();
        return &pointer_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

  private:
    Interface* pointer_ = nullptr;
};

// The component runtime on this thread for the length of one call, in the
// single-threaded apartment. A thread that is already in the other
// apartment model keeps it and COM is used as it is; the runtime is
// uninitialised only where this owner initialised it.
class ComRuntime {
  public:
    ComRuntime() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComRuntime(const ComRuntime&) = delete;
    ComRuntime& operator=(const ComRuntime&) = delete;
    ~ComRuntime()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

  private:
    HRESULT result_;
};

}  // namespace bilmex::detail
