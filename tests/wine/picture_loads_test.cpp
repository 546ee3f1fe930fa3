// A thousand loads in one process leave nothing behind: for each route of
// LoadPicture (a JPEG, a GIF and a DIB through Q06.dll, a BMP through the
// system loader, a file the check refuses, a file the decoder fails on, and
// Q06.dll missing with its error box), committed memory, GDI objects and
// handles are where they were after a warm-up, within a small fixed margin.
// Q06.dll is loaded and unloaded on every call, so a library that leaked
// when unloaded (as one with the C++ exception run time linked in does, some
// 4 KiB a time) would show here.
//
// Each route runs in a process of its own, all of them side by side; the
// route without Q06.dll runs from a copy of this program in a folder
// without it. BILMEX_SMOKE_TEST: the 32-bit build runs the same.
//
//   picture_loads_test.exe [--smoke] [PICTURES_DIR]
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "tests/wine/gdi_check.h"
#include "tests/wine/picture_files.h"

using namespace gdi_check;
using namespace picture_files;

const char* gdi_check::CurrentTestFile()
{
    return "picture_loads_test.cpp";
}

namespace {

const std::string kWork = "C:\\loads";
const std::string kErrorLibrary = "Erro ao carregar Q06.dll";

constexpr int kLoads = 1000;
constexpr int kWarmUp = 50;
// Far below the 4 MiB that 4 KiB a load would come to, above the heap's own
// rounding.
constexpr std::int64_t kMemoryMargin = 512 << 10;
constexpr int kHandleMargin = 2;

struct Route {
    const char* name;
    const char* file;  // under the pictures folder; empty: UndecodableJpeg
    bool loads;        // gives a bitmap
    bool withoutLibrary;
};

const Route kRoutes[] = {
    {"jpeg", "seeds\\jpeg-baseline-444-16x16.jpg", true, false},
    {"gif", "seeds\\gif89a-global-12x9.gif", true, false},
    {"dib", "seeds\\dib-24bit-13x7.dib", true, false},
    {"bmp", "seeds\\bmp-24bit-13x7.bmp", true, false},
    {"refused", "table\\jpeg-16x16-frame-claims-65500x65500.jpg", false, false},
    {"undecodable", "", false, false},
    {"no-q06", "seeds\\jpeg-baseline-444-16x16.jpg", false, true},
};

// A JPEG that passes the check but that no decoder can read: the file ends
// before its first scan.
std::string UndecodableJpeg(const std::string& folder)
{
    std::string jpeg = ReadAll(folder + "\\seeds\\jpeg-baseline-444-16x16.jpg");
    const std::size_t scan = jpeg.find("\xFF\xDA");
    if (scan != std::string::npos) jpeg.resize(scan);
    const std::string path = kWork + "\\undecodable.jpg";
    WriteBytes(path, jpeg);
    return path;
}

// Boxes of this thread answered as soon as they are shown: a hook on the
// thread sees each box activated, notes its text and presses OK. (With
// another thread answering them, the window manager's own GDI objects were
// seen to grow over the first thousand boxes, none of the route's doing.)
class BoxAnswerer {
  public:
    BoxAnswerer() { hook_ = SetWindowsHookExA(WH_CBT, Answer, nullptr, GetCurrentThreadId()); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    ~BoxAnswerer()
    {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    static int seen;
    static bool allSaidLibrary;

  private:
    static LRESULT CALLBACK Answer(int code, WPARAM wParam, LPARAM lParam)
    {
        // A box may be activated more than once; it is counted once.
        const auto box = reinterpret_cast<HWND>(wParam);
        char className[16] = "";
        if (code == HCBT_ACTIVATE) GetClassNameA(box, className, sizeof className);
        if (std::string(className) == "#32770" && !GetPropA(box, kAnswered)) {
            SetPropA(box, kAnswered, box);
            char text[256] = "";
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            ++seen;
            allSaidLibrary = allSaidLibrary && kErrorLibrary == text;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static constexpr char kAnswered[] = "picture_loads_test.answered";
    HHOOK hook_ = nullptr;
};
int BoxAnswerer::seen = 0;
bool BoxAnswerer::allSaidLibrary = true;

struct Counts {
    std::int64_t committed;
    int gdi;
    int handles;
};

Counts Now()
{
    return {CommittedBytes(), GdiObjects(), HandleCount()};
}

int LoadMany(const std::string& path, int times, bool expectBitmap)
{
    int wrong = 0;
    for (int i = 0; i < times; ++i) {
        HBITMAP bitmap = LoadPicture(nullptr, path.c_str());
        wrong += (bitmap != nullptr) != expectBitmap;
        if (bitmap) DeleteObject(bitmap);
    }
    return wrong;
}

// In the child: one route, warmed up, then counted around 1000 loads.
int RunRoute(const Route& route, const std::string& folder)
{
    BoxAnswerer boxes;
    const std::string path = *route.file ? folder + "\\" + route.file : UndecodableJpeg(folder);
    const DWORD start = GetTickCount();
    int wrong = LoadMany(path, kWarmUp, route.loads);
    const Counts before = Now();
    wrong += LoadMany(path, kLoads, route.loads);
    const Counts after = Now();
    const std::string name = route.name;
    CheckEq(__LINE__, (name + ": loads with the wrong result").c_str(), wrong, 0);
    const std::int64_t grown = after.committed - before.committed;
    if (before.committed <= 0) Fail(__LINE__, name + ": no count of committed memory");
    if (grown > kMemoryMargin)
        Fail(__LINE__, name + ": committed memory grew by " + std::to_string(grown >> 10) +
                           " KiB in " + std::to_string(kLoads) + " loads");
    CheckEq(__LINE__, (name + ": GDI objects").c_str(), after.gdi, before.gdi);
    if (after.handles > before.handles + kHandleMargin)
        Fail(__LINE__, name + ": handles grew from " + std::to_string(before.handles) + " to " +
                           std::to_string(after.handles));
    const int expectedBoxes = route.withoutLibrary ? kWarmUp + kLoads : 0;
    CheckEq(__LINE__, (name + ": boxes").c_str(), BoxAnswerer::seen, expectedBoxes);
    if (!BoxAnswerer::allSaidLibrary) Fail(__LINE__, name + ": a box said something else");
    std::printf(
        "%-12s %d loads in %lu ms: committed memory %+lld KiB, GDI objects %d -> %d, "
        "handles %d -> %d\n",
        route.name, kLoads + kWarmUp, GetTickCount() - start, static_cast<long long>(grown >> 10),
        before.gdi, after.gdi, before.handles, after.handles);
    return failures ? 1 : 0;
}

// A copy of this program in a folder of its own, without Q06.dll beside it.
std::string CopyWithoutLibrary()
{
    const std::string folder = kWork + "\\no-q06";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string program = folder + "\\picture_loads_test.exe";
    CHECK(CopyFileA(ProgramPath().c_str(), program.c_str(), FALSE));
    return program;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const char* given = nullptr;
    const char* route = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--route" && i + 1 < argc) {
            route = argv[++i];
        } else if (arg != "--smoke") {
            given = argv[i];
        }
    }
    const std::string folder = PicturesFolder(given);
    CreateDirectoryA(kWork.c_str(), nullptr);
    if (route) {
        for (const Route& r : kRoutes)
            if (std::string(r.name) == route) return RunRoute(r, folder);
        return 2;
    }
    const std::string withoutLibrary = CopyWithoutLibrary();
    std::vector<Child> children;
    for (const Route& r : kRoutes) {
        const std::string program = r.withoutLibrary ? withoutLibrary : ProgramPath();
        children.push_back(StartChild(program,
                                      std::string("--route ") + r.name + " \"" + folder + "\"",
                                      kWork + "\\" + r.name + ".log"));
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        if (EndChild(children[i]) != 0) Fail(__LINE__, std::string(kRoutes[i].name) + " failed");
    if (failures)
        std::printf("%d failure(s)\n", failures);
    else
        std::printf("all picture load checks passed\n");
    return failures ? 1 : 0;
}
