// The interactive installer, updater and uninstaller of product 1, driven
// page by page as a user clicks through them: the pages speak Portuguese and
// name the product's fixed folder, the updater's say that it updates, the
// setup's report box comes up during the install and the update, and the
// uninstaller says, in its last box, that the data files stayed.
#include "tests/wine/installer_checks.h"

using namespace driver;
using namespace installer_checks;

namespace {

const std::string kAllUsers = "C:\\Users\\All Users";

std::wstring WindowText(HWND window)
{
    wchar_t text[2048] = L"";
    GetWindowTextW(window, text, 2048);
    return text;
}

BOOL CALLBACK AddChildText(HWND child, LPARAM data)
{
    if (IsWindowVisible(child)) *reinterpret_cast<std::wstring*>(data) += WindowText(child) + L"\n";
    return TRUE;
}

// The texts of a window and of all its visible controls, one a line.
std::wstring AllText(HWND window)
{
    std::wstring text = WindowText(window) + L"\n";
    EnumChildWindows(window, AddChildText, reinterpret_cast<LPARAM>(&text));
    return text;
}

std::string Utf8(const std::wstring& text)
{
    std::string out(text.size() * 3 + 1, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(),
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
    return out;
}

struct DialogSearch {
    std::vector<DWORD> processIds;
    bool owned;  // a message box (it has an owner) or a main window (none)
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[32] = L"";
    GetClassNameW(window, className, 32);
    const auto& ids = search->processIds;
    if (std::find(ids.begin(), ids.end(), owner) == ids.end() || !IsWindowVisible(window) ||
        std::wstring(className) != L"#32770" ||
        (GetWindow(window, GW_OWNER) != nullptr) != search->owned)
        return TRUE;
    search->found = window;
    return FALSE;
}

// One run of an interactive package: its processes in one job, its windows
// looked for among theirs.
class Session {
  public:
    explicit Session(const std::string& program)
    {
        std::string commandLine = "\"" + program + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                  CREATE_SUSPENDED, nullptr, "C:\\", &startup, &process_);
        if (!CHECK(started_)) return;
        job_.Add(process_.hProcess);
        ResumeThread(process_.hThread);
    }
    ~Session()
    {
        if (!started_) return;
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Waits for a window (a main window or a message box) whose texts hold
    // every expected text and whose default button is enabled; fails after
    // ten seconds.
    HWND WaitFor(check::Where where, bool box, std::initializer_list<std::wstring> expected)
    {
        std::wstring seen;
        for (int tries = 0; tries < 200 && started_; ++tries) {
            DialogSearch search{job_.ProcessIds(), box, nullptr};
            search.processIds.push_back(process_.dwProcessId);
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
            // A page is ready for the click once its default button is enabled.
            HWND button = search.found ? GetDlgItem(search.found, IDOK) : nullptr;
            if (button != nullptr && IsWindowEnabled(button)) {
                seen = AllText(search.found);
                bool all = true;
                for (const std::wstring& text : expected)
                    all = all && seen.find(text) != std::wstring::npos;
                if (all) return search.found;
            }
            Sleep(50);
        }
        check::Fail(where, std::string("no ") + (box ? "box" : "page") +
                               " with the expected texts; last seen:\n" + Utf8(seen));
        return nullptr;
    }

    // Presses a window's default button (OK, Next, Install, Close).
    static void Press(HWND window)
    {
        if (window == nullptr) return;
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
    }

    // The package's exit code once it and everything it started have ended.
    DWORD End()
    {
        for (int tries = 0; tries < 400 && started_ && job_.Running(); ++tries) Sleep(50);
        CHECK(!job_.Running());
        DWORD code = 259;
        if (started_) GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

  private:
    ProcessJob job_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

constexpr bool kPage = false;
constexpr bool kBox = true;

void InstallPageByPage()
{
    Session installer(Installer(Row(1)));
    Session::Press(installer.WaitFor(
        HERE, kPage,
        {L"Instala\u00e7\u00e3o do Trelvano", L"Bem-vindo ao Instalador do Trelvano",
         L"O Trelvano ser\u00e1 instalado na pasta C:\\Tarv\\Zot, com atalhos no menu Iniciar "
         L"(grupo Bilmex) e na \u00e1rea de trabalho.",
         L"Instalar"}));
    // The setup's report box, over the page that shows the progress.
    Session::Press(installer.WaitFor(
        HERE, kBox, {L"Instalador", L"Instala\u00e7\u00e3o do Trelvano conclu\u00edda."}));
    Session::Press(installer.WaitFor(
        HERE, kPage, {L"Completando a instala\u00e7\u00e3o do Trelvano", L"Concluir"}));
    CHECK_EQ(installer.End(), 0u);
    CheckInstalledFiles(HERE, 1);
    CheckEntry(HERE, 1);
}

// The updater's pages and buttons say what it does: it updates, it does not
// install.
void UpdatePageByPage()
{
    Session updater(Updater(Row(1)));
    HWND welcome = updater.WaitFor(
        HERE, kPage,
        {L"Atualiza\u00e7\u00e3o do Trelvano",
         L"O atualizador substituir\u00e1 o programa do Trelvano em C:\\Tarv\\Zot.",
         L"Os arquivos de dados e os atalhos ficam como est\u00e3o.",
         L"Clique em Atualizar para iniciar a atualiza\u00e7\u00e3o.", L"Atualizar"});
    if (welcome != nullptr) CHECK(AllText(welcome).find(L"Instala") == std::wstring::npos);
    Session::Press(welcome);
    // The setup's updater box, over the page that shows the progress.
    HWND box = updater.WaitFor(
        HERE, kBox, {L"Atualizador", L"Instala\u00e7\u00e3o do Trelvano conclu\u00edda."});
    Session::Press(box);
    Session::Press(updater.WaitFor(
        HERE, kPage,
        {L"Atualiza\u00e7\u00e3o conclu\u00edda", L"O Trelvano foi atualizado.", L"Concluir"}));
    CHECK_EQ(updater.End(), 0u);
    CheckInstalledFiles(HERE, 1);
    CheckEntry(HERE, 1);
}

void UninstallPageByPage()
{
    WriteBytes("C:\\Tarv\\Zot\\CLIENTES.DAT", "clientes");
    Session uninstaller(InFolder(Row(1), kUninstaller));
    Session::Press(uninstaller.WaitFor(
        HERE, kPage,
        {L"Desinstala\u00e7\u00e3o do Trelvano",
         L"O Trelvano ser\u00e1 removido de C:\\Tarv\\Zot, com os seus atalhos. Os arquivos de "
         L"dados (*.DAT) n\u00e3o ser\u00e3o apagados.",
         L"Desinstalar"}));
    Session::Press(uninstaller.WaitFor(
        HERE, kBox,
        {L"Os arquivos de dados do Trelvano (*.DAT) foram mantidos em C:\\Tarv\\Zot."}));
    Session::Press(uninstaller.WaitFor(HERE, kPage, {L"Completado", L"Fechar"}));
    CHECK_EQ(uninstaller.End(), 0u);
    CHECK(!Exists("C:\\Tarv\\Zot\\Zot.exe"));
    CHECK(!Exists(kAllUsers + "\\Desktop\\Trelvano.lnk"));
    CHECK_EQ(ReadBytes("C:\\Tarv\\Zot\\CLIENTES.DAT"), std::string("clientes"));
    CheckNoEntry(HERE, Row(1));
}

}  // namespace

int main()
{
    MakeFolders(kAllUsers + "\\Menu Iniciar\\Programas");
    MakeFolders(kAllUsers + "\\Desktop");
    InstallPageByPage();
    UpdatePageByPage();
    UninstallPageByPage();
    return Finish("installer pages");
}
