// An in-memory system for the setup procedure: folders and files by path
// (letter case aside, as on Windows), a current folder, the Windows directory,
// the user name, and shortcut writers whose outcome each test chooses.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "setup/setup.h"

namespace setup::testing {

struct FakeEntry {
    PathKind kind = PathKind::kFile;
    std::string content;
    bool hidden = false;
    bool unreadable = false;    // held open by another program without read sharing
    bool reparsePoint = false;  // a symbolic link or junction
    std::uint32_t linkCount = 1;
};

class FakeSystem : public SystemServices {
  public:
    std::map<std::string, FakeEntry> entries;  // keyed by the lower-cased full path
    std::string currentFolder = "C:\\Work";
    std::string windowsFolder = "C:\\WINDOWS";
    std::optional<std::string> userName = "ana";
    bool shellLinkWorks = true;
    std::vector<std::string> calls;  // every service used, in order
    struct Report {
        std::string text, caption;
        WindowHandle owner;
    };
    std::vector<Report> reports;

    static std::string Key(const std::string& path)
    {
        std::string key = path;
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return key;
    }
    std::string Resolve(const std::string& path) const
    {
        return path.find(':') != std::string::npos ? path : currentFolder + "\\" + path;
    }
    void AddFolder(const std::string& path) { entries[Key(path)] = {PathKind::kFolder, "", false}; }
    void AddFile(const std::string& path, std::string content = "data", bool hidden = false)
    {
        entries[Key(path)] = {PathKind::kFile, std::move(content), hidden};
    }
    const FakeEntry* Find(const std::string& path) const
    {
        auto it = entries.find(Key(Resolve(path)));
        return it == entries.end() ? nullptr : &it->second;
    }
    bool HasFile(const std::string& path) const
    {
        const FakeEntry* e = Find(path);
        return e != nullptr && e->kind == PathKind::kFile;
    }
    std::string Content(const std::string& path) const
    {
        const FakeEntry* e = Find(path);
        return e ? e->content : "<missing>";
    }
    // Shortcut files made, with the method that made each ("1:" or "2:").
    std::map<std::string, std::string> links;

    std::string CurrentFolder() override
    {
        calls.push_back("CurrentFolder");
        return currentFolder;
    }
    // Entries the "*.DA2" search reports after the files of the current
    // folder, under names of their own: a name the code page could only
    // approximate, or one that names a file elsewhere.
    std::vector<FoundEntry> extraFound;

    static FoundEntry Found(const std::string& name, const FakeEntry& entry)
    {
        std::uint32_t attributes = entry.kind == PathKind::kFolder ? kAttributeDirectory : 0x20;
        if (entry.hidden) attributes |= kAttributeHidden;
        if (entry.reparsePoint) attributes |= kAttributeReparsePoint;
        return {name, attributes, true};
    }
    std::vector<FoundEntry> FindEntries(const std::string& pattern) override
    {
        calls.push_back("Find " + pattern);
        std::vector<FoundEntry> found;
        if (pattern == "*.DA2") {
            const std::string prefix = Key(currentFolder) + "\\";
            for (const auto& [key, entry] : entries) {
                if (key.rfind(prefix, 0) != 0) continue;
                const std::string name = key.substr(prefix.size());
                if (name.find('\\') == std::string::npos && name.size() > 4 &&
                    name.substr(name.size() - 4) == ".da2")
                    found.push_back(Found(name.substr(0, name.size() - 3) + "DA2", entry));
            }
            found.insert(found.end(), extraFound.begin(), extraFound.end());
            return found;
        }
        if (const FakeEntry* e = Find(pattern)) found.push_back(Found(pattern, *e));
        return found;
    }
    LinkPathFacts InspectLinkPath(const std::string& linkPath) override
    {
        calls.push_back("InspectLink " + linkPath);
        const FakeEntry* e = Find(linkPath);
        if (e == nullptr) return {};
        return {e->kind, e->reparsePoint, e->linkCount};
    }
    PathKind Inspect(const std::string& path) override
    {
        calls.push_back("Inspect " + path);
        const FakeEntry* e = Find(path);
        return e ? e->kind : PathKind::kNone;
    }
    bool CopyNoOverwrite(const std::string& from, const std::string& to) override
    {
        calls.push_back("Copy " + from + " " + to);
        const FakeEntry* source = Find(from);
        if (source == nullptr || source->unreadable || Find(to) != nullptr) return false;
        entries[Key(Resolve(to))] = {PathKind::kFile, source->content, false};
        return true;
    }
    bool Delete(const std::string& path) override
    {
        calls.push_back("Delete " + path);
        return entries.erase(Key(Resolve(path))) == 1;
    }
    std::string WindowsFolder() override
    {
        calls.push_back("WindowsFolder");
        return windowsFolder;
    }
    std::optional<std::string> UserName() override
    {
        calls.push_back("UserName");
        return userName;
    }
    void CreateFolder(const std::string& path) override
    {
        calls.push_back("CreateFolder " + path);
        const std::string parent = path.substr(0, path.rfind('\\'));
        const FakeEntry* p = Find(parent);
        if (p != nullptr && p->kind == PathKind::kFolder && Find(path) == nullptr) AddFolder(path);
    }
    bool ParentIsFolder(const std::string& path) const
    {
        const FakeEntry* p = Find(path.substr(0, path.rfind('\\')));
        return p != nullptr && p->kind == PathKind::kFolder;
    }
    int CreateShellLink(const std::string& linkPath, const std::string& targetPath,
                        const std::string& workingFolder) override
    {
        calls.push_back("ShellLink " + linkPath);
        if (!shellLinkWorks || !ParentIsFolder(linkPath)) return 0;
        AddFile(linkPath, "shell link to " + targetPath + " in " + workingFolder);
        links[linkPath] = "1";
        return 1;
    }
    int WriteTemplateFile(const std::string& filePath, const LinkTemplate& linkTemplate) override
    {
        calls.push_back("Template " + filePath);
        if (!ParentIsFolder(filePath)) return 0;
        AddFile(filePath, TemplateBytes(linkTemplate));
        links[filePath] = "2";
        return 1;
    }
    int ShowReport(WindowHandle owner, const std::string& text, const std::string& caption) override
    {
        calls.push_back("Report");
        reports.push_back({text, caption, owner});
        return 1;  // IDOK
    }
    // The process's window station: visible unless a test says otherwise.
    std::optional<std::uint32_t> stationFlags = kStationVisible;
    std::optional<std::uint32_t> WindowStationFlags() override { return stationFlags; }
    // What went to the standard output.
    std::string output;
    void WriteReport(const std::string& bytes) override
    {
        calls.push_back("WriteReport");
        output += bytes;
    }

    bool Called(const std::string& prefix) const
    {
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace setup::testing
