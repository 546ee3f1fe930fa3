// Pictures that change while they load. A changer keeps rewriting the file
// under load: cut to half and to nothing, rewritten with a file the check
// refuses and with the accepted one again, a refused copy and an accepted
// copy renamed over it, and (by the thread) one byte of its header flipped
// in place: a GIF's colour table flag, a bitmap's height, a JPEG's frame
// height. The changer is a thread of this process, bound by the share rules
// of the loader's open, and then another process that no share mode binds:
// under Wine a host process (tests/wine/picture_changer.py), as a file
// server's own programs or another machine's client may be. Meanwhile the
// name is loaded again and again: every load gives the accepted picture at
// its size or no bitmap, and none faults, whichever route the name takes (a
// .bmp through the library's own section, .jpg and .gif through Q06.dll).
// GDI objects stay where they were.
//
// BILMEX_SMOKE_TEST: the 32-bit build runs the same.
//
//   picture_changes_test.exe [--smoke]
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/bilmex.h"
#include "common/detail/owners.h"
#include "tests/wine/check.h"
#include "tests/wine/gdi_check.h"
#include "tests/wine/picture_files.h"

namespace {

using bilmex::detail::FileHandle;
using bilmex::detail::KernelHandle;
using namespace picture_files;

const std::string kWork = "C:\\changes";
constexpr int kLoads = 150;

// A name under load, with the picture it must show when it shows one.
struct Route {
    const char* name;      // under kWork
    const char* accepted;  // committed picture files
    const char* refused;
    std::size_t flipAt;  // the header byte flipped in place
    unsigned char flipBit;
    int width, height;  // of the accepted picture
};

const Route kRoutes[] = {
    {"picture.bmp", "bmp-24bit-13x7.bmp", "table-bmp-54-byte-header-claims-256x256.bmp", 23, 0x40,
     13, 7},
    {"picture.jpg", "jpeg-baseline-444-16x16.jpg", "table-jpeg-16x16-frame-claims-65500x65500.jpg",
     0, 0, 16, 16},
    {"picture.gif", "gif89a-global-12x9.gif", "table-gif89a-no-colour-table.gif", 10, 0x80, 12, 9},
};

// The frame header's height of a JPEG: the byte after the SOF0 marker's
// length and precision.
std::size_t JpegHeightAt(const std::string& jpeg)
{
    return jpeg.find("\xFF\xC0") + 5;
}

// Writes bytes at an offset of the file, opened as a writer outside the
// loader's rules would: sharing everything, in place, then cut there.
void WriteInPlace(const std::string& path, std::string_view bytes, std::size_t at, bool cut)
{
    const FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    LARGE_INTEGER offset{};
    offset.QuadPart = static_cast<LONGLONG>(at);
    SetFilePointerEx(file.get(), offset, nullptr, FILE_BEGIN);
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (cut) SetEndOfFile(file.get());
}

// One turn of the changer, by its number; failures (a sharing or rename
// conflict with a load) are part of the game and ignored.
void Change(const Route& route, const std::string& accepted, const std::string& refused, int turn)
{
    const std::string path = kWork + "\\" + route.name;
    const std::string tag =
        std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetCurrentThreadId());
    switch (turn % 7) {
        case 0:
            WriteInPlace(path, accepted.substr(0, accepted.size() / 2), 0, true);
            break;
        case 1:
            WriteInPlace(path, {}, 0, true);
            break;
        case 2:
            WriteInPlace(path, refused, 0, true);
            break;
        case 3:
            WriteInPlace(path, accepted, 0, true);
            break;
        case 4: {
            const std::string copy = kWork + "\\refused-" + tag + Extension(route.name);
            WriteBytes(copy, refused);
            MoveFileExA(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
            break;
        }
        case 5: {
            const std::string copy = kWork + "\\accepted-" + tag + Extension(route.name);
            WriteBytes(copy, accepted);
            MoveFileExA(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
            break;
        }
        case 6: {
            const std::size_t at = route.flipBit ? route.flipAt : JpegHeightAt(accepted);
            const char flipped =
                static_cast<char>(accepted[at] ^ (route.flipBit ? route.flipBit : 0x80));
            WriteInPlace(path, std::string_view(&flipped, 1), at, false);
            Sleep(0);
            WriteInPlace(path, std::string_view(&accepted[at], 1), at, false);
            break;
        }
    }
}

// Changes the route's file until the stop event is set, telling after the
// first turn that it is under way; the number of turns.
int ChangeUntilStopped(const Route& route, HANDLE changing, HANDLE stop)
{
    const std::string accepted = Picture(route.accepted);
    const std::string refused = Picture(route.refused);
    int turns = 0;
    while (turns == 0 || WaitForSingleObject(stop, 0) != WAIT_OBJECT_0) {
        Change(route, accepted, refused, turns++);
        if (turns == 1) SetEvent(changing);
    }
    return turns;
}

struct ThreadChanger {
    const Route* route;
    HANDLE changing;
    HANDLE stop;
    std::atomic<int> turns{0};
};

DWORD WINAPI ChangerThread(void* argument)
{
    auto* changer = static_cast<ThreadChanger*>(argument);
    changer->turns = ChangeUntilStopped(*changer->route, changer->changing, changer->stop);
    return 0;
}

// The loads while the changer works: each the accepted picture or nothing.
void LoadWhileChanging(const Route& route, int loads)
{
    const std::string path = kWork + "\\" + route.name;
    int pictures = 0;
    int refusals = 0;
    for (int i = 0; i < loads; ++i) {
        HBITMAP bitmap = LoadPicture(nullptr, path.c_str());
        if (!bitmap) {
            ++refusals;
            continue;
        }
        ++pictures;
        const Size2 size = SizeOf(bitmap);
        CHECK(size.width == route.width && size.height == route.height);
        DeleteObject(bitmap);
    }
    std::printf("%s: %d loads gave the picture, %d no bitmap\n", route.name, pictures, refusals);
}

// The Unix name of a file, as Wine gives it; empty elsewhere.
std::string UnixName(const std::string& path)
{
    using Function = char*(CDECL*)(const WCHAR*);
    const auto function = reinterpret_cast<Function>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    char* name = function ? function(file_bytes::Wide(path).c_str()) : nullptr;
    if (!name) return "";
    std::string unix = name;
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
}

// Whether the file shows up within 30 seconds.
bool AwaitFile(const std::string& path)
{
    for (int waited = 0; waited < 3000; ++waited) {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(10);
    }
    return false;
}

// The host changer: started, under way, and stopped when `loads` is done.
void LoadWhileTheHostChanges(const Route& route, int loads)
{
    const std::string path = kWork + "\\" + route.name;
    const std::string stop = kWork + "\\stop";
    for (const char* end : {"", ".changing", ".stopped"}) DeleteFileA((stop + end).c_str());
    std::string command =
        std::string("\"") + BILMEX_HOST_PYTHON + "\" \"" + BILMEX_PICTURE_CHANGER + "\"";
    for (const std::string& file : {path, PictureFiles() + "\\" + route.accepted,
                                    PictureFiles() + "\\" + route.refused, stop})
        command += " \"" + UnixName(file) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CHECK(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &started)))
        return;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    // A Unix process's handle cannot be waited for; it leaves files instead.
    CHECK(AwaitFile(stop + ".changing"));
    LoadWhileChanging(route, loads);
    WriteBytes(stop, "");
    CHECK(AwaitFile(stop + ".stopped"));
}

// The changer in a thread of this process, then in a host process; the
// loads begin once it is under way. GDI objects are counted after a first
// load has set up the route's decoders.
void TestRoute(const Route& route, int loads)
{
    const std::string path = kWork + "\\" + route.name;
    const std::string accepted = Picture(route.accepted);
    WriteBytes(path, accepted);
    DeleteObject(LoadPicture(nullptr, path.c_str()));
    const int gdi = gdi_check::GdiObjects();
    {
        const check::Trace trace(std::string(route.name) + ", changed by a thread");
        WriteBytes(path, accepted);
        const KernelHandle changing(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        const KernelHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        ThreadChanger changer{&route, changing.get(), stop.get()};
        const KernelHandle thread(CreateThread(nullptr, 0, ChangerThread, &changer, 0, nullptr));
        CHECK_EQ(WaitForSingleObject(changing.get(), 30000), WAIT_OBJECT_0);
        LoadWhileChanging(route, loads);
        SetEvent(stop.get());
        WaitForSingleObject(thread.get(), INFINITE);
        CHECK(changer.turns > 1);
    }
    {
        const check::Trace trace(std::string(route.name) + ", changed by a host process");
        WriteBytes(path, accepted);
        LoadWhileTheHostChanges(route, loads);
    }
    CHECK_EQ(gdi_check::GdiObjects(), gdi);
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    CreateDirectoryA(kWork.c_str(), nullptr);
    // A box would mean a load went where it should not; none may show.
    gdi_check::BoxDriver boxes({"Erro"});
    for (const Route& route : kRoutes) TestRoute(route, mode == "--smoke" ? kLoads / 2 : kLoads);
    CHECK_EQ(boxes.Seen().size(), 0u);
    return check::Summary();
}
