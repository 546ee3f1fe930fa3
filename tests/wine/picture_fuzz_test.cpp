// The picture fuzzer. Every seed picture of the committed picture files
// (JPEG baseline and progressive, GIF87a and GIF89a with and without tables,
// BMP and DIB of each depth and compression) is mutated in deterministic
// ways (truncation at every offset, bit flips, header fields set to boundary
// values, random byte changes from a fixed seed, and for JPEG the number of
// scans and the restart interval) and every mutant goes through LoadPicture
// under the seed's name; bitmap files go under both ".bmp" and ".dib", the
// library's own route and Q06.dll's. No input may crash the program, give a
// bitmap beyond the pixel budget or show a box, and GDI objects and handles
// must be where they were at the start. An exception filter keeps the input
// of a crash in the build folder.
//
// First, every "table-" file (malformed or hostile) must give no bitmap
// without making the process grow, and every seed must load at its declared
// size.
//
//   picture_fuzz_test.exe [--smoke | --long | --inputs N]
//
// Without an option it runs the short budget of the test command; --long
// runs every mutation of every seed; --smoke (the 32-bit build,
// BILMEX_SMOKE_TEST) the table, the seeds and a few mutations.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "common/pictures/detail/picture_check.h"
#include "tests/wine/check.h"
#include "tests/wine/gdi_check.h"
#include "tests/wine/picture_files.h"

namespace {

using namespace picture_files;
using bilmex::detail::CheckPictureFile;
using bilmex::detail::kMaxJpegScans;
using bilmex::detail::WithinPixelBudget;
using gdi_check::BoxDriver;
using gdi_check::GdiObjects;

constexpr int kShortInputs = 12000;
constexpr int kParts = 4;  // processes side by side
constexpr int kSmokeInputs = 400;
constexpr int kRandomPerSeed = 2000;
constexpr std::size_t kFieldSpan = 192;  // header bytes whose fields are set

// ---- Crashes ---------------------------------------------------------------

// What the filter needs, prepared before each load: no allocation happens
// once a crash is under way.
char currentInput[MAX_PATH];
char crashCopy[MAX_PATH];
char currentCase[512];

LONG WINAPI KeepCrashingInput(EXCEPTION_POINTERS* exception)
{
    CopyFileA(currentInput, crashCopy, FALSE);
    char line[1024];
    const int length =
        wsprintfA(line, "CRASH: exception 0x%08lX at %p on %s\r\n  input kept as %s\r\n",
                  exception->ExceptionRecord->ExceptionCode,
                  exception->ExceptionRecord->ExceptionAddress, currentCase, crashCopy);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    return EXCEPTION_EXECUTE_HANDLER;  // ends the process with the exception's code
}

// ---- Mutations ---------------------------------------------------------------

enum class Kind { kTruncate, kFlipBit, kField, kRandom, kScans, kRestartInterval };

struct Mutation {
    Kind kind;
    std::uint32_t at;     // new length, bit index, field offset, random seed, scans
    std::uint32_t value;  // the field's value, the restart interval
    std::uint8_t width;   // field bytes: 1, 2 or 4
    bool bigEndian;
};

// Values that sit on the edges of what size fields hold.
std::vector<std::uint32_t> BoundaryValues(std::uint8_t width, std::size_t fileSize)
{
    const auto size = static_cast<std::uint32_t>(fileSize);
    switch (width) {
        case 1:
            return {0, 1, 2, 0x7F, 0x80, 0xFE, 0xFF};
        case 2:
            return {0, 1, 0x3FFF, 0x4000, 0x4001, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
        default:
            return {0,          1,        0x4000, 0x7FFFFFFF, 0x80000000,
                    0xFFFFFFFF, size - 1, size,   size + 1,   0x01000000};
    }
}

// Scans in all and restart intervals a JPEG is given: on both sides of the
// limit of a progressive frame, and past a sequential frame's components.
constexpr std::uint32_t kScanCounts[] = {
    2, 3, 4, 5, 8, kMaxJpegScans - 1, kMaxJpegScans, kMaxJpegScans + 1, 2 * kMaxJpegScans, 1000};
constexpr std::uint32_t kRestartIntervals[] = {0, 1, 2, 3, 7, 0xFF, 0x100, 0x7FFF, 0xFFFF};

// Every mutation of a seed, kind by kind.
std::vector<std::vector<Mutation>> AllMutations(std::size_t size, bool jpeg)
{
    std::vector<std::vector<Mutation>> kinds(jpeg ? 6 : 4);
    for (std::size_t n = 0; n < size; ++n)
        kinds[0].push_back({Kind::kTruncate, static_cast<std::uint32_t>(n), 0, 0, false});
    for (std::size_t bit = 0; bit < size * 8; ++bit)
        kinds[1].push_back({Kind::kFlipBit, static_cast<std::uint32_t>(bit), 0, 0, false});
    for (std::size_t at = 0; at < size && at < kFieldSpan; ++at)
        for (const std::uint8_t width : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{4}})
            for (const bool big : {false, true}) {
                if ((width == 1 && big) || at + width > size) continue;
                for (const std::uint32_t value : BoundaryValues(width, size))
                    kinds[2].push_back(
                        {Kind::kField, static_cast<std::uint32_t>(at), value, width, big});
            }
    for (std::uint32_t seed = 1; seed <= kRandomPerSeed; ++seed)
        kinds[3].push_back({Kind::kRandom, seed, 0, 0, false});
    if (!jpeg) return kinds;
    for (const std::uint32_t scans : kScanCounts)
        kinds[4].push_back({Kind::kScans, scans, 0, 0, false});
    for (const std::uint32_t interval : kRestartIntervals)
        kinds[5].push_back({Kind::kRestartInterval, 0, interval, 0, false});
    return kinds;
}

// At most `quota` mutations spread evenly over each kind, the kinds sharing
// the quota alike; all of them when the quota is 0.
std::vector<Mutation> Choose(const std::vector<std::vector<Mutation>>& kinds, std::size_t quota)
{
    std::vector<Mutation> chosen;
    for (const auto& all : kinds) {
        const std::size_t share =
            quota == 0 ? all.size() : (quota + kinds.size() - 1) / kinds.size();
        const std::size_t count = share < all.size() ? share : all.size();
        for (std::size_t k = 0; k < count; ++k) chosen.push_back(all[k * all.size() / count]);
    }
    return chosen;
}

std::uint32_t NextRandom(std::uint32_t& state)
{
    // xorshift32 (Marsaglia, 2003).
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

std::string Apply(const std::string& seed, const Mutation& m)
{
    std::string bytes = seed;
    switch (m.kind) {
        case Kind::kTruncate:
            bytes.resize(m.at);
            break;
        case Kind::kFlipBit:
            bytes[m.at / 8] = static_cast<char>(bytes[m.at / 8] ^ (1 << (m.at % 8)));
            break;
        case Kind::kField:
            for (std::uint8_t i = 0; i < m.width; ++i) {
                const int shift = 8 * (m.bigEndian ? m.width - 1 - i : i);
                bytes[m.at + i] = static_cast<char>((m.value >> shift) & 0xFF);
            }
            break;
        case Kind::kRandom: {
            std::uint32_t state = m.at * 2654435761u + 1;
            const std::uint32_t changes = 1 + NextRandom(state) % 8;
            for (std::uint32_t i = 0; i < changes && !bytes.empty(); ++i) {
                const std::size_t at = NextRandom(state) % bytes.size();
                bytes[at] = static_cast<char>(NextRandom(state) & 0xFF);
            }
            break;
        }
        case Kind::kScans:
            return WithScans(seed, m.at);
        case Kind::kRestartInterval:
            return WithRestartInterval(seed, static_cast<std::uint16_t>(m.value));
    }
    return bytes;
}

std::string Describe(const Mutation& m)
{
    char text[96];
    switch (m.kind) {
        case Kind::kTruncate:
            std::snprintf(text, sizeof text, "cut to %u bytes", m.at);
            break;
        case Kind::kFlipBit:
            std::snprintf(text, sizeof text, "bit %u of byte %u flipped", m.at % 8, m.at / 8);
            break;
        case Kind::kField:
            std::snprintf(text, sizeof text, "%u-byte %s field at %u set to 0x%X", m.width,
                          m.bigEndian ? "big-endian" : "little-endian", m.at, m.value);
            break;
        case Kind::kRandom:
            std::snprintf(text, sizeof text, "random changes #%u", m.at);
            break;
        case Kind::kScans:
            std::snprintf(text, sizeof text, "%u scans", m.at);
            break;
        case Kind::kRestartInterval:
            std::snprintf(text, sizeof text, "restart interval %u", m.value);
            break;
    }
    return text;
}

// ---- Loading -----------------------------------------------------------------

struct Tally {
    int inputs = 0;
    int loads = 0;
    int bitmaps = 0;
};

// Loads one input from `path`; a bitmap must be within the budget. Returns
// whether there was one.
bool LoadOnce(const std::string& path, const std::string& what, Tally& tally)
{
    std::snprintf(currentInput, sizeof currentInput, "%s", path.c_str());
    std::snprintf(currentCase, sizeof currentCase, "%s", what.c_str());
    HBITMAP bitmap = LoadPicture(nullptr, path.c_str());
    ++tally.loads;
    if (!bitmap) return false;
    ++tally.bitmaps;
    const Size2 size = SizeOf(bitmap);
    if (size.width <= 0 || size.height <= 0 ||
        !WithinPixelBudget(static_cast<std::uint64_t>(size.width),
                           static_cast<std::uint64_t>(size.height)))
        check::Fail(HERE, what + ": a bitmap of " + std::to_string(size.width) + "x" +
                              std::to_string(size.height));
    DeleteObject(bitmap);
    return true;
}

// The names a picture of this signature is loaded under.
std::vector<std::string> NamesFor(const std::string& seedName)
{
    const std::string ext = Extension(seedName);
    if (ext == ".bmp" || ext == ".dib") return {".bmp", ".dib"};
    return {ext};
}

std::string ArtifactFolder()
{
    const std::string folder = BuildFolder() + "\\picture-fuzz-artifacts";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// ---- The phases --------------------------------------------------------------

// Every malformed or hostile file gives no bitmap, and none makes the
// process grow: a decoder that believed one of them would take gigabytes.
void TestTable(BoxDriver& boxes)
{
    const std::vector<std::string> names = FilesIn(PictureFiles(), "table-");
    CHECK(names.size() >= 18u);
    const std::int64_t peakBefore = PeakWorkingSetBytes();
    const int gdiBefore = GdiObjects();
    Tally tally;
    for (const std::string& name : names) {
        const check::Trace trace(name);
        const std::string path = PictureFiles() + "\\" + name;
        std::snprintf(crashCopy, sizeof crashCopy, "%s", path.c_str());
        CHECK(!LoadOnce(path, "table file " + name, tally));
    }
    const std::int64_t grown = PeakWorkingSetBytes() - peakBefore;
    CHECK(grown <= (64 << 20));
    CHECK_EQ(GdiObjects(), gdiBefore);
    CHECK_EQ(boxes.Seen().size(), 0u);
    std::printf("table: %zu files, no bitmap, peak working set grew %lld KiB\n", names.size(),
                static_cast<long long>(grown >> 10));
}

// Every seed loads under each of its names at the size its header declares.
void TestSeeds(const std::vector<std::string>& seeds)
{
    CHECK(seeds.size() >= 30u);
    for (const std::string& name : seeds) {
        const std::string bytes = Picture(name);
        const auto check =
            CheckPictureFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        CHECK(check.accepted());
        for (const std::string& ext : NamesFor(name)) {
            const check::Trace trace(name + " as " + ext);
            const std::string path = "C:\\fuzz\\seed" + ext;
            WriteBytes(path, bytes);
            HBITMAP bitmap = LoadPicture(nullptr, path.c_str());
            if (!CHECK(bitmap != nullptr)) continue;
            const Size2 size = SizeOf(bitmap);
            CHECK_EQ(size.width, check.width);
            CHECK_EQ(size.height, check.height);
            DeleteObject(bitmap);
        }
    }
}

// One part of the fuzzing: every `parts`-th seed from `part` on, each with
// its share of the inputs, in a working folder of its own.
void Fuzz(const std::vector<std::string>& seeds, std::size_t inputs, int part, int parts)
{
    BoxDriver boxes({"Erro"});
    const std::string work = "C:\\fuzz\\part" + std::to_string(part);
    CreateDirectoryA(work.c_str(), nullptr);
    const std::string artifacts = ArtifactFolder();
    const std::size_t quota = inputs == 0 ? 0 : (inputs + seeds.size() - 1) / seeds.size();
    // What the first loads set up for good (the system's decoders, the
    // screen context) is set up before counting.
    Tally warmUp;
    for (std::size_t s = static_cast<std::size_t>(part); s < seeds.size();
         s += static_cast<std::size_t>(parts))
        LoadOnce(PictureFiles() + "\\" + seeds[s], "seed " + seeds[s], warmUp);
    const int gdiBefore = GdiObjects();
    const int handlesBefore = HandleCount();
    const DWORD start = GetTickCount();
    Tally tally;
    for (std::size_t s = static_cast<std::size_t>(part); s < seeds.size();
         s += static_cast<std::size_t>(parts)) {
        const std::string& name = seeds[s];
        const std::string seed = Picture(name);
        const bool jpeg = Extension(name) == ".jpg";
        const std::vector<Mutation> chosen = Choose(AllMutations(seed.size(), jpeg), quota);
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const std::string bytes = Apply(seed, chosen[i]);
            const std::string what = name + ", " + Describe(chosen[i]);
            ++tally.inputs;
            for (const std::string& ext : NamesFor(name)) {
                const std::string path = work + "\\input" + ext;
                std::snprintf(crashCopy, sizeof crashCopy, "%s\\crash-%zu-%zu%s", artifacts.c_str(),
                              s, i, ext.c_str());
                if (!CHECK(WriteBytes(path, bytes))) return;
                LoadOnce(path, what + " as " + ext, tally);
            }
        }
        std::printf("  %s: %zu inputs\n", name.c_str(), chosen.size());
    }
    CHECK_EQ(GdiObjects(), gdiBefore);
    CHECK(HandleCount() <= handlesBefore + 2);
    CHECK_EQ(boxes.Seen().size(), 0u);
    std::printf("part %d: %d inputs, %d loads in %lu s; %d gave a bitmap, none beyond the budget\n",
                part, tally.inputs, tally.loads, (GetTickCount() - start) / 1000, tally.bitmaps);
}

// Runs the parts side by side as copies of this program; a part that
// crashed is reported with its exception code.
void FuzzInParts(const std::string& arguments, int parts)
{
    std::vector<Child> running;
    for (int part = 0; part < parts; ++part) {
        char partOption[32];
        std::snprintf(partOption, sizeof partOption, "--part %d/%d ", part, parts);
        running.push_back(StartChild(ProgramPath(), partOption + arguments,
                                     "C:\\fuzz\\part" + std::to_string(part) + ".log"));
    }
    for (std::size_t i = 0; i < running.size(); ++i) {
        const check::Trace trace("fuzz part " + std::to_string(i));
        CHECK_EQ(EndChild(running[i]), 0u);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetUnhandledExceptionFilter(KeepCrashingInput);
    std::size_t inputs = kShortInputs;
    int part = -1;
    int parts = kParts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--smoke") {
            inputs = kSmokeInputs;
        } else if (arg == "--long") {
            inputs = 0;
        } else if (arg == "--inputs" && i + 1 < argc) {
            inputs = std::strtoul(argv[++i], nullptr, 10);
        } else if (arg == "--part" && i + 1 < argc) {
            std::sscanf(argv[++i], "%d/%d", &part, &parts);
        }
    }
    const std::vector<std::string> seeds = Seeds();
    if (part >= 0 && parts > 0) {
        Fuzz(seeds, inputs, part, parts);
        return check::Summary();
    }
    CreateDirectoryA("C:\\fuzz", nullptr);
    {
        BoxDriver boxes({"Erro"});
        TestTable(boxes);
        TestSeeds(seeds);
    }
    if (!seeds.empty()) FuzzInParts("--inputs " + std::to_string(inputs), parts);
    return check::Summary();
}
