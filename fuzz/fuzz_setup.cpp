// The whole setup procedure against a system whose every answer comes from
// the input: folders and names of any length and content, files that exist
// or not, copies, folder creations and shortcut writers that fail at random.
// Whatever the system says, the procedure shows exactly one report (in its
// box, or written out where no box can be seen) with the right caption and
// first words, hands the writers only link paths of the
// product's name that fit the work text and were found fit to write just
// before, copies and removes only names plainly in the folder that are not
// links, and removes a .DA2 file only once a file of its new name exists.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "fuzz/fuzz_support.h"
#include "setup/setup.h"

namespace {

using setup::PathKind;

constexpr const char* kDone = "Instala\xE7\xE3o do ";

class FuzzedSystem : public setup::SystemServices {
  public:
    FuzzedSystem(FuzzedDataProvider& data, const setup::ProductEntry& product)
        : data_(data), product_(product)
    {
    }

    std::string CurrentFolder() override
    {
        Touch();
        if (!currentFolder_)
            currentFolder_ = data_.ConsumeBool() ? product_.folder : fuzz::TextUpTo(data_, 420);
        return *currentFolder_;
    }
    std::vector<setup::FoundEntry> FindEntries(const std::string& pattern) override
    {
        Touch();
        std::vector<setup::FoundEntry> entries;
        if (pattern != "*.DA2") {
            if (data_.ConsumeBool())
                entries.push_back({pattern, Attributes(), data_.ConsumeBool()});
            return entries;
        }
        // Names of any content, separators and drive colons among them, with
        // any attributes and exact or approximated by the code page.
        const std::size_t count = data_.ConsumeIntegralInRange<std::size_t>(0, 4);
        for (std::size_t i = 0; i < count; ++i) {
            setup::FoundEntry entry;
            entry.name = data_.ConsumeBool() ? fuzz::TextUpTo(data_, 16) + ".DA2"
                                             : fuzz::TextUpTo(data_, 16);
            entry.attributes = Attributes();
            entry.exactName = data_.ConsumeBool();
            if (setup::IsMigratableDataFile(entry)) migratable_.insert(entry.name);
            entries.push_back(std::move(entry));
        }
        return entries;
    }
    PathKind Inspect(const std::string& path) override
    {
        Touch();
        auto known = paths_.find(path);
        if (known == paths_.end())
            known =
                paths_.emplace(path, static_cast<PathKind>(data_.ConsumeIntegralInRange<int>(0, 2)))
                    .first;
        return known->second;
    }
    setup::LinkPathFacts InspectLinkPath(const std::string& linkPath) override
    {
        Touch();
        setup::LinkPathFacts facts;
        facts.kind = static_cast<PathKind>(data_.ConsumeIntegralInRange<int>(0, 2));
        facts.reparsePoint = data_.ConsumeBool();
        facts.linkCount = data_.ConsumeIntegralInRange<std::uint32_t>(0, 3);
        lastFacts_[linkPath] = facts;
        return facts;
    }
    bool CopyNoOverwrite(const std::string& from, const std::string& to) override
    {
        Touch();
        FUZZ_CHECK(migratable_.count(from) != 0,
                   "copy of a name not plainly in the folder: " + fuzz::Show(from));
        if (Inspect(to) != PathKind::kNone || !data_.ConsumeBool()) return false;
        paths_[to] = PathKind::kFile;
        return true;
    }
    bool Delete(const std::string& path) override
    {
        Touch();
        FUZZ_CHECK(migratable_.count(path) != 0,
                   "deletion of a name not plainly in the folder: " + fuzz::Show(path));
        const auto datName = setup::DatNameFor(path);
        FUZZ_CHECK(datName && paths_.count(*datName) && paths_[*datName] == PathKind::kFile,
                   "deleted " + fuzz::Show(path) + " without a file of its new name");
        return true;
    }
    std::string WindowsFolder() override
    {
        Touch();
        return data_.ConsumeBool() ? std::string("C:\\WINDOWS") : fuzz::TextUpTo(data_, 300);
    }
    std::optional<std::string> UserName() override
    {
        Touch();
        if (data_.ConsumeBool()) return std::nullopt;
        return fuzz::TextUpTo(data_, 120);
    }
    void CreateFolder(const std::string& path) override
    {
        Touch();
        FUZZ_CHECK(path.size() <= 399,
                   "folder path beyond the work text: " + std::to_string(path.size()));
        if (data_.ConsumeBool()) paths_[path] = PathKind::kFolder;
    }
    int CreateShellLink(const std::string& linkPath, const std::string& targetPath,
                        const std::string& workingFolder) override
    {
        CheckLinkPath(linkPath);
        FUZZ_CHECK(targetPath.size() >= std::string(product_.programFile).size() + 1,
                   "target path " + fuzz::Show(targetPath));
        FUZZ_CHECK(targetPath == workingFolder + "\\" + product_.programFile, "working folder");
        return data_.ConsumeBool() ? 1 : 0;
    }
    int WriteTemplateFile(const std::string& filePath,
                          const setup::LinkTemplate& linkTemplate) override
    {
        CheckLinkPath(filePath);
        FUZZ_CHECK(linkTemplate.stored.data() == product_.linkTemplate.stored.data(),
                   "the template of another product at " + fuzz::Show(filePath));
        return data_.ConsumeBool() ? 1 : 0;
    }
    int ShowReport(setup::WindowHandle, const std::string& text,
                   const std::string& caption) override
    {
        ++reports_;
        text_ = text;
        caption_ = caption;
        return 1;
    }
    std::optional<std::uint32_t> WindowStationFlags() override
    {
        if (data_.ConsumeBool()) return std::nullopt;
        return data_.ConsumeIntegral<std::uint32_t>();
    }
    // The unattended report: the caption's line, then the text with every
    // line ending in CR LF; read back into the box's caption and text.
    void WriteReport(const std::string& bytes) override
    {
        ++reports_;
        const std::size_t captionEnd = bytes.find("\r\n");
        FUZZ_CHECK(captionEnd != std::string::npos && bytes.size() >= captionEnd + 4 &&
                       bytes.compare(bytes.size() - 2, 2, "\r\n") == 0,
                   "unattended report " + fuzz::Show(bytes));
        caption_ = bytes.substr(0, captionEnd);
        text_.clear();
        const std::string body = bytes.substr(captionEnd + 2, bytes.size() - captionEnd - 4);
        for (std::size_t i = 0; i < body.size(); ++i) {
            FUZZ_CHECK(body[i] != '\n' || (i > 0 && body[i - 1] == '\r'),
                       "a line not ending in CR LF: " + fuzz::Show(bytes));
            if (body[i] != '\r') text_ += body[i];
        }
    }

    bool touched() const { return touched_; }
    int reports() const { return reports_; }
    const std::string& text() const { return text_; }
    const std::string& caption() const { return caption_; }

  private:
    void Touch()
    {
        touched_ = true;
        FUZZ_CHECK(reports_ == 0, "the system was used after the report");
    }
    std::uint32_t Attributes()
    {
        static constexpr std::uint32_t kBits[] = {
            0x1,  setup::kAttributeHidden,      setup::kAttributeSystem, setup::kAttributeDirectory,
            0x20, setup::kAttributeReparsePoint};
        std::uint32_t attributes = 0;
        for (std::uint32_t bit : kBits)
            if (data_.ConsumeBool()) attributes |= bit;
        return attributes;
    }
    void CheckLinkPath(const std::string& linkPath)
    {
        Touch();
        const auto facts = lastFacts_.find(linkPath);
        FUZZ_CHECK(facts != lastFacts_.end() && setup::MayWriteShortcutAt(facts->second),
                   "a writer ran at a link path not checked, or not fit: " + fuzz::Show(linkPath));
        lastFacts_.erase(linkPath);  // each writer needs a fresh look
        const std::string ending = std::string("\\") + product_.displayName + ".lnk";
        FUZZ_CHECK(
            linkPath.size() <= 399 && linkPath.size() >= ending.size() &&
                linkPath.compare(linkPath.size() - ending.size(), ending.size(), ending) == 0,
            "link path " + fuzz::Show(linkPath));
    }

    FuzzedDataProvider& data_;
    const setup::ProductEntry& product_;
    std::optional<std::string> currentFolder_;
    std::map<std::string, PathKind> paths_;
    std::set<std::string> migratable_;
    std::map<std::string, setup::LinkPathFacts> lastFacts_;
    bool touched_ = false;
    int reports_ = 0;
    std::string text_, caption_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const int product = data.ConsumeIntegralInRange<int>(1, 6);
    const setup::SetupMode mode = data.ConsumeBool()
                                      ? data.ConsumeIntegral<std::int32_t>()
                                      : data.ConsumeIntegralInRange<std::int32_t>(-1, 2);
    const setup::ProductEntry& entry =
        setup::ProductCatalogue()[static_cast<std::size_t>(product - 1)];
    FuzzedSystem system(data, entry);
    setup::RunCatalogueSetup(system, nullptr, product, mode);

    const std::string firstWords = std::string(kDone) + entry.displayName +
                                   " conclu\xED"
                                   "da";
    FUZZ_CHECK(system.reports() == 1, "reports shown: " + std::to_string(system.reports()));
    FUZZ_CHECK(system.text().rfind(firstWords, 0) == 0, "report " + fuzz::Show(system.text()));
    FUZZ_CHECK(system.caption() == (mode >= 2 ? "Atualizador" : "Instalador"),
               "caption " + fuzz::Show(system.caption()) + " for mode " + std::to_string(mode));
    if (mode >= 2 || mode < 0) {
        FUZZ_CHECK(!system.touched(), "mode " + std::to_string(mode) + " used the system");
        const std::string want =
            firstWords + (mode >= 2 ? "." : ".\nN\xE3o foi poss\xEDvel criar os atalhos.");
        FUZZ_CHECK(system.text() == want, "report " + fuzz::Show(system.text()));
    }
    return 0;
}
