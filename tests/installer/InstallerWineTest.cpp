// The installer as a user meets it, in a Wine prefix of its own: a silent
// install and what it registers, the Run value's command starting an agent
// that hooks a real program, a reinstall over a running agent and changed
// settings, an engine library held by a program, a silent uninstall, an
// uninstall whose agent does not end or whose editor's question nobody
// answers, and an install into a folder that cannot be written, silent and in
// the wizard.
#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "EditorResources.h"
#include "FileBytes_win.h"
#include "InstallList_win.h"
#include "NavChannel_win.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"
#include "WineTestSupport_win.h"

namespace {

const std::wstring kFolder = L"C:\\Program Files\\Trundle";
const wchar_t kWheelClassW[] = L"" TRUNDLE_WHEEL_CLASS;
constexpr int kItemDeleteCommand = ID_ITEM_DELETE;
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Trundle";

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The file's bytes, or "<missing>".
std::string ReadAll(const std::wstring& path) { return ReadFileBytes(path).value_or("<missing>"); }

// What is left in a folder and which programs run, for a failure message.
std::string LeftInFolder(const std::wstring& folder) {
  std::wstring text = L"left:";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.cFileName[0] != L'.') text += std::wstring(L" ") + found.cFileName;
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  text += L"; running:";
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    text += std::wstring(L" ") + entry.szExeFile;
  }
  CloseHandle(snapshot);
  return std::string(text.begin(), text.end());
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A string value, or "<none>".
std::wstring RegText(HKEY root, const wchar_t* key, const wchar_t* name) {
  wchar_t value[1024] = L"";
  DWORD size = sizeof value;
  if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return L"<none>";
  return value;
}

bool KeyExists(HKEY root, const wchar_t* key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

std::wstring StartMenuShortcut(const wchar_t* name) {
  wchar_t programs[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
  return std::wstring(programs) + L"\\" + name + L".lnk";
}

// The program a shortcut starts, or "<unreadable>".
std::wstring ShortcutTarget(const std::wstring& path) {
  std::wstring target = L"<unreadable>";
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t got[MAX_PATH] = L"";
    if (SUCCEEDED(file->Load(path.c_str(), STGM_READ)) &&
        SUCCEEDED(link->GetPath(got, MAX_PATH, nullptr, 0)))
      target = got;
    file->Release();
  }
  link->Release();
  return target;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

// Runs a command line to its end; its exit code, or -1 on a time-out.
long Run(const std::wstring& commandLine, DWORD timeoutMs = 60000) {
  OwnedProcess process;
  if (!process.Start(commandLine)) return -1;
  return process.Wait(timeoutMs);
}

long Install() { return Run(L"\"" + HostPath(TRUNDLE_SETUP_PATH) + L"\" /S"); }

long QuietUninstall() {
  std::wstring command = RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString");
  if (command == L"<none>") return -2;
  return Run(command);
}

// The agent's process, known by its hidden window; 0 when none runs.
DWORD AgentProcessId() {
  HWND hidden = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
  DWORD id = 0;
  if (hidden) GetWindowThreadProcessId(hidden, &id);
  return id;
}

bool SensorAnswers() {
  std::string reply;
  return NavRequest("status", &reply, 1000);
}

uintptr_t SensorWindow() {
  std::string reply;
  unsigned long long window = 0;
  if (!NavRequest("status", &reply, 1000) || sscanf(reply.c_str(), "window 0x%llx", &window) != 1)
    return 0;
  return static_cast<uintptr_t>(window);
}

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
}

// What of Trundle is left in the prefix besides the rules and exclusions an
// uninstall that keeps the rules keeps, for a message.
std::wstring Leftovers() {
  std::wstring left;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((kFolder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      if (name != L"." && name != L".." && name != L"settings.dss" && name != L"no_process.txt")
        left += name + L" ";
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  if (RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle") != L"<none>") left += L"[Run value] ";
  if (RegText(HKEY_CURRENT_USER, kRunKey, L"Trundle") != L"<none>") left += L"[user's Run value] ";
  if (KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey)) left += L"[uninstall entry] ";
  if (Exists(StartMenuShortcut(L"Trundle Settings"))) left += L"[Trundle Settings shortcut] ";
  if (Exists(StartMenuShortcut(L"Trundle Wheel"))) left += L"[Trundle Wheel shortcut] ";
  return left;
}

// A visible top-level dialog window of the process whose texts, as
// texts(window) gathers them, contain part; null when there is none.
HWND DialogWithText(DWORD processId, const std::wstring& part, std::wstring (*texts)(HWND window)) {
  return FindTopLevelWindow([&](HWND window) {
    return ProcessIdOf(window) == processId && IsWindowVisible(window) &&
           HasClass(window, L"#32770") && texts(window).find(part) != std::wstring::npos;
  });
}

// The window's own text and every descendant's (a page's, a message box's),
// a line each.
BOOL CALLBACK AddChildText(HWND child, LPARAM texts) {
  *reinterpret_cast<std::wstring*>(texts) += L"\n" + WindowText(child);
  return TRUE;
}

std::wstring OwnAndDescendantTexts(HWND window) {
  std::wstring all = WindowText(window);
  EnumChildWindows(window, AddChildText, reinterpret_cast<LPARAM>(&all));
  return all;
}

// The texts of the window's direct children (a message box's message), a
// line each.
std::wstring ChildTexts(HWND window) {
  std::wstring all;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    all += WindowText(child) + L"\n";
  return all;
}

// A dialog of the process whose text, or a descendant's, contains part.
HWND DialogOf(DWORD processId, const std::wstring& part) {
  return DialogWithText(processId, part, OwnAndDescendantTexts);
}

// A message box of the process (a dialog with the message as a direct
// child) whose message contains part.
HWND MessageBoxOf(DWORD processId, const std::wstring& part) {
  return DialogWithText(processId, part, ChildTexts);
}

// Clicks a button of a window of the wizard; false when it is not there or
// not enabled.
bool Click(HWND window, int id) {
  HWND button = GetDlgItem(window, id);
  if (!button || !IsWindowEnabled(button)) return false;
  PostMessageW(button, BM_CLICK, 0, 0);
  return true;
}

class Installer : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    // A user who has not started Trundle yet.
    ForgetUserFiles();
    // Whatever an earlier case left: its install, a file in the folder's place.
    if (KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey)) QuietUninstall();
    DWORD attributes = GetFileAttributesW(kFolder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      DeleteFileW(kFolder.c_str());
    ASSERT_TRUE(WaitUntil(
        [] {
          WIN32_FIND_DATAW found;
          HANDLE search = FindFirstFileW((kFolder + L"\\*").c_str(), &found);
          if (search != INVALID_HANDLE_VALUE) {
            do {
              if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((kFolder + L"\\" + found.cFileName).c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
          }
          RemoveDirectoryW(kFolder.c_str());
          return !Exists(kFolder);
        },
        10000))
        << "the folder stays; " << LeftInFolder(kFolder);
  }
  void TearDown() override { CoUninitialize(); }

  // Starts the agent with the Run value's command line, as the shell does at
  // logon (from the user's profile folder), and waits for its window.
  void StartAgentFromRunValue(OwnedProcess& agent) {
    std::wstring command = RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle");
    ASSERT_NE(L"<none>", command);
    wchar_t profile[MAX_PATH] = L"C:\\";
    GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    ASSERT_TRUE(agent.Start(command, profile));
    ASSERT_TRUE(WaitUntil([&] { return AgentProcessId() == agent.id() && SensorAnswers(); }, 20000))
        << "the agent did not come up";
  }

  HWND StartNotepad(OwnedProcess& notepad) {
    if (!notepad.Start(L"notepad.exe")) return nullptr;
    HWND window = nullptr;
    WaitUntil([&] { return (window = TopWindowOf(notepad.id(), L"Notepad")) != nullptr; }, 20000);
    return window;
  }

  // Keeps notepad in front until the agent has registered it with the sensor.
  static bool WaitHooked(HWND window, DWORD processId) {
    return WaitUntil(
        [&] {
          if (GetForegroundWindow() != window) SetForegroundWindow(window);
          return SensorWindow() == reinterpret_cast<uintptr_t>(window) &&
                 ModuleLoadedIn(processId, L"TrundleAgent.dll");
        },
        20000);
  }
};

TEST_F(Installer, SilentInstallLaysOutTheListedFilesShortcutsRunValueAndUninstallEntry) {
  ASSERT_EQ(0, Install());

  std::vector<ListedFile> files = InstallList(TRUNDLE_INSTALL_LIST);
  ASSERT_GE(files.size(), 8u);
  for (const ListedFile& file : files) {
    std::string built = ReadAll(file.built);
    ASSERT_NE("<missing>", built) << file.built;
    EXPECT_TRUE(ReadAll(kFolder + L"\\" + file.name) == built)
        << "installed " << file.name << " differs from the build";
  }
  EXPECT_FALSE(Exists(kFolder + L"\\settings.dss")) << "the rules are each user's own";
  EXPECT_TRUE(Exists(kFolder + L"\\uninstall.exe"));

  EXPECT_TRUE(SamePath(kFolder + L"\\TrundleSettings.exe",
                       ShortcutTarget(StartMenuShortcut(L"Trundle Settings"))))
      << ShortcutTarget(StartMenuShortcut(L"Trundle Settings"));
  EXPECT_TRUE(
      SamePath(kFolder + L"\\NavWheel.exe", ShortcutTarget(StartMenuShortcut(L"Trundle Wheel"))))
      << ShortcutTarget(StartMenuShortcut(L"Trundle Wheel"));

  EXPECT_EQ(L"\"" + kFolder + L"\\TrundleAgent.exe\"",
            RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  EXPECT_EQ(L"<none>", RegText(HKEY_CURRENT_USER, kRunKey, L"Trundle"))
      << "nothing in the installing user's own hive";

  EXPECT_EQ(L"Trundle", RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName"));
  EXPECT_EQ(Widen(TRUNDLE_VERSION), RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"));
  EXPECT_EQ(Widen(TRUNDLE_PUBLISHER), RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"Publisher"));
  EXPECT_EQ(kFolder + L"\\TrundleAgent.exe,0",
            RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayIcon"));
  EXPECT_EQ(L"\"" + kFolder + L"\\uninstall.exe\" _?=" + kFolder,
            RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString"));
  EXPECT_EQ(L"\"" + kFolder + L"\\uninstall.exe\" /S _?=" + kFolder,
            RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString"));
  DWORD size = 0, bytes = sizeof size;
  ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, L"EstimatedSize",
                                        RRF_RT_REG_DWORD, nullptr, &size, &bytes));
  EXPECT_GT(size, 1000u) << "kilobytes";
  EXPECT_LT(size, 100000u) << "kilobytes";
}

TEST_F(Installer,
       RunValueStartsAnAgentThatHooksNotepadAndASilentUninstallEndsItLeavingNotepadRunning) {
  ASSERT_EQ(0, Install());
  OwnedProcess agent, notepad;
  StartAgentFromRunValue(agent);
  HWND window = StartNotepad(notepad);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(WaitHooked(window, notepad.id())) << "the agent did not hook notepad";

  ASSERT_EQ(0, QuietUninstall());
  EXPECT_EQ(0, agent.Wait(1000)) << "the agent ended, with 0, before the uninstall did";
  EXPECT_TRUE(notepad.Running());
  EXPECT_TRUE(Answers(window)) << "notepad answers after the uninstall";
  EXPECT_FALSE(ModuleLoadedIn(notepad.id(), L"TrundleAgent.dll"))
      << "the agent unloaded the engine from notepad";
  // The uninstaller itself goes a moment after it ended.
  WaitUntil([] { return Leftovers().empty(); }, 10000);
  EXPECT_EQ(L"", Leftovers());
  EXPECT_TRUE(Exists(UserSettingsFile())) << "the silent uninstall keeps the user's rules";
  EXPECT_TRUE(Exists(UserExclusionFile())) << "and the user's exclusions";
}

TEST_F(Installer, ReinstallEndsTheRunningAgentKeepsAnEarlierVersionsFilesAndStartsTheAgentAgain) {
  ASSERT_EQ(0, Install());
  // An earlier version's rule list in the install folder, with a trailing
  // fragment, and an edited exclusion list.
  std::string settings =
      ReadAll(kFolder + L"\\settings.ins").substr(0, 1072) + std::string(100, '\x5a');
  settings[4] = 'n';
  std::string exclusions = "# mine\r\nexplorer.exe\r\ncalc\r\n";
  ASSERT_TRUE(WriteFileBytes(kFolder + L"\\settings.dss", settings));
  ASSERT_TRUE(WriteFileBytes(kFolder + L"\\no_process.txt", exclusions));
  OwnedProcess agent;
  StartAgentFromRunValue(agent);

  ASSERT_EQ(0, Install());
  EXPECT_EQ(0, agent.Wait(1000)) << "the reinstall ended the agent first";
  EXPECT_TRUE(WaitUntil([&] { return AgentProcessId() != 0 && SensorAnswers(); }, 20000))
      << "the agent the upgrade ended runs again";
  EXPECT_TRUE(ReadAll(kFolder + L"\\settings.dss") == settings) << "settings.dss changed";
  EXPECT_EQ(exclusions, ReadAll(kFolder + L"\\no_process.txt"));
  for (const ListedFile& file : InstallList(TRUNDLE_INSTALL_LIST)) {
    if (file.keep) continue;
    EXPECT_TRUE(ReadAll(kFolder + L"\\" + file.name) == ReadAll(file.built)) << file.name;
  }
  EXPECT_NE(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  EXPECT_EQ(L"Trundle", RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName"));
  // The restarted agent took the earlier rules over as this user's own.
  EXPECT_TRUE(WaitUntil([&] { return ReadAll(UserSettingsFile()) == settings; }))
      << "the user's first start took the earlier rules over byte for byte";
}

TEST_F(Installer, TheStartAtLogonChoiceIsKeptOverASilentUpgrade) {
  ASSERT_EQ(0, Install());
  ASSERT_NE(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  ASSERT_EQ(0, Install());
  EXPECT_NE(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle")) << "on stays on";
  // Turned off, as the wizard's box leaves it.
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  ASSERT_EQ(0, Install());
  EXPECT_EQ(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle")) << "off stays off";
  EXPECT_EQ(L"<none>", RegText(HKEY_CURRENT_USER, kRunKey, L"Trundle"));
  // An earlier version's choice, in the installing user's own key, moves over.
  HKEY run = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE,
                                           nullptr, &run, nullptr));
  const wchar_t old[] = L"\"C:\\Program Files\\Trundle\\TrundleAgent.exe\"";
  RegSetValueExW(run, L"Trundle", 0, REG_SZ, reinterpret_cast<const BYTE*>(old), sizeof old);
  RegCloseKey(run);
  ASSERT_EQ(0, Install());
  EXPECT_NE(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  EXPECT_EQ(L"<none>", RegText(HKEY_CURRENT_USER, kRunKey, L"Trundle"));
}

TEST_F(Installer, UninstallClosesTheWheelAndAnEditorWithUnsavedChangesAsAUserWould) {
  ASSERT_EQ(0, Install());
  OwnedProcess wheel, editor;
  ASSERT_TRUE(wheel.Start(L"\"" + kFolder + L"\\NavWheel.exe\""));
  ASSERT_TRUE(editor.Start(L"\"" + kFolder + L"\\TrundleSettings.exe\""));
  HWND frame = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        frame = TopWindowOf(editor.id(), kEditorWindowClassW);
        return frame && TopWindowOf(wheel.id(), kWheelClassW);
      },
      20000));
  // An unsaved change: the list's first row deleted.
  const HWND list = FindWindowExW(frame, nullptr, L"SysListView32", nullptr);
  ASSERT_NE(nullptr, list);
  SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(kItemDeleteCommand, 0), 0);

  OwnedProcess uninstall;
  ASSERT_TRUE(uninstall.Start(RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString")));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (box = MessageBoxOf(editor.id(), L"Settings were changed!")) != nullptr; },
      20000))
      << "the editor was not asked to close";
  ASSERT_TRUE(Click(box, IDNO));
  EXPECT_EQ(0, uninstall.Wait(60000));
  EXPECT_TRUE(WaitUntil([&] { return !wheel.Running() && !editor.Running(); }, 10000));
  WaitUntil([] { return Leftovers().empty(); }, 10000);
  EXPECT_EQ(L"", Leftovers());
}

// Nobody answers the editor's question: the wizard names the editor, fails
// and removes nothing.
TEST_F(Installer, AnUninstallWhoseEditorIsNotAnsweredFailsNamingItAndRemovesNothing) {
  ASSERT_EQ(0, Install());
  OwnedProcess editor;
  ASSERT_TRUE(editor.Start(L"\"" + kFolder + L"\\TrundleSettings.exe\""));
  HWND frame = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (frame = TopWindowOf(editor.id(), kEditorWindowClassW)) != nullptr; }, 20000));
  const HWND list = FindWindowExW(frame, nullptr, L"SysListView32", nullptr);
  ASSERT_NE(nullptr, list);
  SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(kItemDeleteCommand, 0), 0);

  OwnedProcess uninstall;
  ASSERT_TRUE(uninstall.Start(RegText(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString")));
  HWND wizard = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return (wizard = DialogOf(uninstall.id(),
                                  L"will be uninstalled from the following folder")) != nullptr;
      },
      20000));
  ASSERT_TRUE(WaitUntil([&] { return Click(wizard, IDOK); }, 10000));
  ASSERT_TRUE(WaitUntil(
      [&] { return MessageBoxOf(editor.id(), L"Settings were changed!") != nullptr; }, 20000))
      << "the editor was not asked to close";

  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return (box = MessageBoxOf(uninstall.id(), L"Trundle Settings is still running")) !=
               nullptr;
      },
      40000))
      << "no message names the program that still runs";
  EXPECT_NE(std::wstring::npos, ChildTexts(box).find(L"Trundle could not be uninstalled"))
      << ChildTexts(box);
  ASSERT_TRUE(Click(box, IDOK));
  ASSERT_TRUE(WaitUntil([&] { return Click(wizard, IDCANCEL) || Click(wizard, IDOK); }, 10000));
  EXPECT_EQ(2, uninstall.Wait(20000)) << "the uninstall reported success";

  EXPECT_TRUE(editor.Running());
  for (const ListedFile& file : InstallList(TRUNDLE_INSTALL_LIST))
    EXPECT_TRUE(Exists(kFolder + L"\\" + file.name)) << file.name;
  EXPECT_TRUE(Exists(kFolder + L"\\uninstall.exe"));
  EXPECT_NE(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_TRUE(Exists(StartMenuShortcut(L"Trundle Settings")));

  // The question answered at last: the editor ends without saving.
  while (HWND question = MessageBoxOf(editor.id(), L"Settings were changed!")) {
    if (!Click(question, IDNO)) break;
    WaitUntil([&] { return !IsWindow(question); }, 5000);
  }
  EXPECT_TRUE(WaitUntil([&] { return !editor.Running(); }, 10000));
}

TEST_F(Installer, AnEngineLibraryHeldByAProgramIsSetAsideAndRemovedAtTheNextRestart) {
  ASSERT_EQ(0, Install());
  // A program that still has the engine mapped: this one.
  HMODULE held = LoadLibraryExW((kFolder + L"\\TrundleAgent.dll").c_str(), nullptr,
                                DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(nullptr, held);
  std::wstring aside = kFolder + L"\\TrundleAgent.dll.1.old";

  ASSERT_EQ(0, Install());
  EXPECT_TRUE(Exists(aside)) << "the held library was renamed aside";
  EXPECT_TRUE(ReadAll(kFolder + L"\\TrundleAgent.dll") == ReadAll(HostPath(TRUNDLE_ENGINE_PATH)))
      << "the new library is in place, whole";
  wchar_t pending[8192] = L"";
  DWORD size = sizeof pending;
  RegGetValueW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager",
               L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, pending, &size);
  // Pairs of source and target; an empty target deletes the source.
  bool listed = false;
  for (const wchar_t* p = pending; p < pending + size / sizeof(wchar_t); p += lstrlenW(p) + 1)
    listed = listed || SamePath(p, L"\\??\\" + aside);
  EXPECT_TRUE(listed) << "the set-aside library is removed at the next restart";
  FreeLibrary(held);
}

TEST_F(Installer, AnUninstallWhileTheAgentDoesNotEndFailsAndRemovesNothing) {
  ASSERT_EQ(0, Install());
  // An agent that never ends: the exit event stays open in this process.
  HANDLE stuck = CreateEventW(nullptr, FALSE, FALSE, kExitEventNameW);
  ASSERT_NE(nullptr, stuck);

  EXPECT_EQ(2, QuietUninstall());
  CloseHandle(stuck);
  for (const ListedFile& file : InstallList(TRUNDLE_INSTALL_LIST))
    EXPECT_TRUE(Exists(kFolder + L"\\" + file.name)) << file.name;
  EXPECT_NE(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_TRUE(Exists(StartMenuShortcut(L"Trundle Settings")));
}

TEST_F(Installer, AnInstallIntoAFolderThatCannotBeWrittenFailsAndLeavesNothingBehind) {
  // A file where the folder would be: nothing can be written there.
  ASSERT_TRUE(WriteFileBytes(kFolder, "not a folder"));

  long code = Install();
  EXPECT_NE(0, code);
  EXPECT_NE(-1, code) << "the installer ended";
  EXPECT_EQ(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(Exists(StartMenuShortcut(L"Trundle Settings")));
  EXPECT_FALSE(Exists(StartMenuShortcut(L"Trundle Wheel")));
  EXPECT_EQ("not a folder", ReadAll(kFolder));
  DeleteFileW(kFolder.c_str());
}

TEST_F(Installer, TheWizardSaysWhyAnInstallIntoAFolderThatCannotBeWrittenFailed) {
  ASSERT_TRUE(WriteFileBytes(kFolder, "not a folder"));
  OwnedProcess setup;
  ASSERT_TRUE(setup.Start(L"\"" + HostPath(TRUNDLE_SETUP_PATH) + L"\""));
  // Welcome, then the start-at-logon page, then Install: Next each time.
  HWND wizard = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (wizard = DialogOf(setup.id(), L"Welcome to Trundle Setup")) != nullptr; },
      20000));
  ASSERT_TRUE(Click(wizard, IDOK));
  ASSERT_TRUE(WaitUntil(
      [&] { return DialogOf(setup.id(), L"Start Trundle when I log on") != nullptr; }, 10000));
  ASSERT_TRUE(WaitUntil([&] { return Click(wizard, IDOK); }, 10000));

  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (box = MessageBoxOf(setup.id(), L"Cannot write to the folder")) != nullptr; },
      20000))
      << "no message says what went wrong";
  ASSERT_TRUE(Click(box, IDOK));
  // The wizard stays on its progress page; closing it ends the installer.
  ASSERT_TRUE(WaitUntil([&] { return Click(wizard, IDCANCEL) || Click(wizard, IDOK); }, 10000));
  EXPECT_EQ(2, setup.Wait(20000));
  EXPECT_EQ(L"<none>", RegText(HKEY_LOCAL_MACHINE, kRunKey, L"Trundle"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  DeleteFileW(kFolder.c_str());
}

}  // namespace
