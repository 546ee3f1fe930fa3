// What loads leave behind and what one load holds.
//
// Many loads in one process leave nothing behind: for each route of
// LoadPicture (a JPEG, a GIF and a DIB through Q06.dll, a BMP made into its
// section by the library, a file the check refuses, a file the decoder fails
// on, and Q06.dll missing with its error box), committed memory, GDI objects
// and handles are where they were after a warm-up, within a small fixed
// margin. Q06.dll is loaded and unloaded on every call, so a library that
// leaked when unloaded (as one with the C++ exception run time linked in
// does, some 4 KiB a time) would show here.
//
// One load of the largest pictures the budget admits (a 16384 x 4096 JPEG
// that declares its size in 715 bytes, the same with 64 progressive scans, a
// GIF of that size, a 24-bit bitmap file of that size made here) holds at
// its peak no more than the check reckons for it, within a fixed margin:
// the process's peak working set is read around the load. Each prints its
// time and peak, the benchmark row of the README.
//
// Each route runs in a process of its own: the flat routes side by side, the
// largest pictures one after another; the route without Q06.dll runs from a
// copy of this program in a folder without it. BILMEX_SMOKE_TEST: the
// 32-bit build runs the same with fewer loads.
//
//   picture_loads_test.exe [--smoke]
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/bilmex.h"
#include "common/pictures/detail/picture_check.h"
#include "tests/wine/check.h"
#include "tests/wine/gdi_check.h"
#include "tests/wine/picture_files.h"

namespace {

using namespace picture_files;
using gdi_check::GdiObjects;

const std::string kWork = "C:\\loads";
const std::string kErrorLibrary = "Erro ao carregar Q06.dll";

constexpr int kWarmUp = 20;
// Far below the 4 MiB that 4 KiB a load would come to over 1000 loads, above
// the heap's own rounding.
constexpr std::int64_t kMemoryMargin = 512 << 10;
constexpr int kHandleMargin = 2;
// What the decoders' code and tables take beside the pictures' bytes.
constexpr std::int64_t kPeakMargin = std::int64_t{16} << 20;

enum class Kind { kFlat, kPeak };

struct Route {
    const char* name;
    Kind kind;
    const char* file;  // a committed picture; empty: made by MadeFile
    bool loads;        // gives a bitmap
    bool withoutLibrary;
    int loadCount;  // of a flat route, in the 64-bit build
};

const Route kRoutes[] = {
    {"jpeg", Kind::kFlat, "jpeg-baseline-444-16x16.jpg", true, false, 1000},
    {"gif", Kind::kFlat, "gif89a-global-12x9.gif", true, false, 1000},
    {"dib", Kind::kFlat, "dib-24bit-13x7.dib", true, false, 1000},
    {"bmp", Kind::kFlat, "bmp-24bit-13x7.bmp", true, false, 1000},
    {"refused", Kind::kFlat, "table-jpeg-16x16-frame-claims-65500x65500.jpg", false, false, 1000},
    {"undecodable", Kind::kFlat, "", false, false, 1000},
    // Every load shows a real error box; 100 of them show a leak of a few
    // KiB a load as well as 1000 would, in a tenth of the time.
    {"no-q06", Kind::kFlat, "jpeg-baseline-444-16x16.jpg", false, true, 100},
    {"largest-jpeg", Kind::kPeak, "large-jpeg-baseline-16384x4096.jpg", true, false, 1},
    {"most-scans", Kind::kPeak, "large-jpeg-progressive-64-scans-16384x4096.jpg", true, false, 1},
    {"largest-gif", Kind::kPeak, "large-gif-16384x4096.gif", true, false, 1},
    {"largest-bmp", Kind::kPeak, "", true, false, 1},
};

// The files a route makes for itself: a JPEG that passes the check but that
// no decoder can read (the file ends before its first scan), and a 24-bit
// bitmap file of 16384 x 4096, 192 MiB of one colour.
std::string MadeFile(const Route& route)
{
    if (std::string(route.name) == "undecodable") {
        std::string jpeg = Picture("jpeg-baseline-444-16x16.jpg");
        jpeg.resize(jpeg.find("\xFF\xDA"));
        WriteBytes(kWork + "\\undecodable.jpg", jpeg);
        return kWork + "\\undecodable.jpg";
    }
    constexpr std::uint32_t kWidth = 16384, kHeight = 4096;
    constexpr std::uint32_t kRows = kWidth * 3 * kHeight;
    BITMAPFILEHEADER file{0x4D42, 54 + kRows, 0, 0, 54};
    BITMAPINFOHEADER info{sizeof info, kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::string bytes(reinterpret_cast<const char*>(&file), 14);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(kRows, '\x7F');
    WriteBytes(kWork + "\\largest.bmp", bytes);
    return kWork + "\\largest.bmp";
}

std::string PathOf(const Route& route)
{
    return *route.file ? PictureFiles() + "\\" + route.file : MadeFile(route);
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

// In the child: a flat route, warmed up, then counted around its loads.
int RunFlatRoute(const Route& route, int loads)
{
    BoxAnswerer boxes;
    const std::string path = PathOf(route);
    const DWORD start = GetTickCount();
    int wrong = LoadMany(path, kWarmUp, route.loads);
    const std::int64_t committed = CommittedBytes();
    const int gdi = GdiObjects();
    const int handles = HandleCount();
    wrong += LoadMany(path, loads, route.loads);
    const std::int64_t grown = CommittedBytes() - committed;
    CHECK_EQ(wrong, 0);
    CHECK(committed > 0);
    CHECK(grown <= kMemoryMargin);
    CHECK_EQ(GdiObjects(), gdi);
    CHECK(HandleCount() <= handles + kHandleMargin);
    CHECK_EQ(BoxAnswerer::seen, route.withoutLibrary ? kWarmUp + loads : 0);
    CHECK(BoxAnswerer::allSaidLibrary);
    std::printf(
        "%-12s %d loads in %lu ms: committed memory %+lld KiB, GDI objects %d -> %d, "
        "handles %d -> %d\n",
        route.name, kWarmUp + loads, GetTickCount() - start, static_cast<long long>(grown >> 10),
        gdi, GdiObjects(), handles, HandleCount());
    return check::Summary();
}

// In the child: one load of a picture at the limits, after a load of a small
// one of its format has brought in the decoders. Its peak above the working
// set before it holds the bitmap and stays within what the check reckons.
int RunPeakRoute(const Route& route)
{
    const std::string path = PathOf(route);
    const std::string bytes = ReadAll(path);
    const bilmex::detail::PictureCheck check = bilmex::detail::CheckPictureFile(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!CHECK(check.accepted())) return check::Summary();
    const char* small = check.format == bilmex::detail::PictureFormat::kJpeg ? "jpeg-grey-21x13.jpg"
                        : check.format == bilmex::detail::PictureFormat::kGif
                            ? "gif89a-global-12x9.gif"
                            : "bmp-24bit-13x7.bmp";
    const std::string warmUp = kWork + "\\warm-up" + Extension(path);
    WriteBytes(warmUp, Picture(small));
    CHECK_EQ(LoadMany(warmUp, 1, true), 0);

    const std::int64_t before = WorkingSetBytes();
    const DWORD start = GetTickCount();
    HBITMAP bitmap = LoadPicture(nullptr, path.c_str());
    const DWORD took = GetTickCount() - start;
    const std::int64_t peak = PeakWorkingSetBytes() - before;
    BITMAP info{};
    if (CHECK(bitmap && GetObjectA(bitmap, sizeof info, &info))) {
        CHECK_EQ(info.bmWidth, static_cast<LONG>(check.width));
        CHECK_EQ(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight,
                 static_cast<LONG>(check.height));
        CHECK(peak >= static_cast<std::int64_t>(info.bmWidthBytes) * check.height);
    }
    if (bitmap) DeleteObject(bitmap);
    CHECK(peak <= static_cast<std::int64_t>(check.loadBytes) + kPeakMargin);
    std::printf(
        "%-12s %ux%u, %zu bytes: loaded in %lu ms, peak +%lld MiB (reckoned %llu MiB, "
        "a load's budget %llu MiB)\n",
        route.name, check.width, check.height, bytes.size(), took,
        static_cast<long long>(peak >> 20), static_cast<unsigned long long>(check.loadBytes >> 20),
        static_cast<unsigned long long>(bilmex::detail::kMaxLoadBytes >> 20));
    return check::Summary();
}

int RunRoute(const Route& route, bool smoke)
{
    if (route.kind == Kind::kPeak) return RunPeakRoute(route);
    return RunFlatRoute(route, smoke ? route.loadCount / 5 : route.loadCount);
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

Child StartRoute(const Route& route, const std::string& withoutLibrary, bool smoke)
{
    const std::string program = route.withoutLibrary ? withoutLibrary : ProgramPath();
    return StartChild(program, std::string("--route ") + route.name + (smoke ? " --smoke" : ""),
                      kWork + "\\" + route.name + ".log");
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    bool smoke = false;
    const char* route = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--route" && i + 1 < argc) route = argv[++i];
        if (arg == "--smoke") smoke = true;
    }
    CreateDirectoryA(kWork.c_str(), nullptr);
    if (route) {
        for (const Route& r : kRoutes)
            if (std::string(r.name) == route) return RunRoute(r, smoke);
        return 2;
    }
    const std::string withoutLibrary = CopyWithoutLibrary();
    std::vector<std::pair<const Route*, Child>> flat;
    for (const Route& r : kRoutes)
        if (r.kind == Kind::kFlat) flat.emplace_back(&r, StartRoute(r, withoutLibrary, smoke));
    for (const Route& r : kRoutes) {
        if (r.kind != Kind::kPeak) continue;
        const check::Trace trace(r.name);
        Child child = StartRoute(r, withoutLibrary, smoke);
        CHECK_EQ(EndChild(child), 0u);
    }
    for (auto& [r, child] : flat) {
        const check::Trace trace(r->name);
        CHECK_EQ(EndChild(child), 0u);
    }
    return check::Summary();
}
