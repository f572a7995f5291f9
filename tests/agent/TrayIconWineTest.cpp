// The agent's notification-area icon under Wine: a test notification area
// receives the icon, the test sends the icon's callback as the shell does,
// and picks entries of the real popup menu with the keyboard.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <set>

#include "AgentFixture_win.h"
#include "FakeTray_win.h"
#include "NavProtocol.h"
#include "NoticeStorm_win.h"
#include "TrundleNames.h"

namespace {

// Menu positions as the keyboard reaches them (the separator is skipped).
constexpr int kSettingsEntry = 0;
constexpr int kPauseEntry = 1;
constexpr int kExitEntry = 2;

// The agent's popup menu while it shows, or null.
HWND MenuOf(DWORD processId) {
  return FindTopLevelWindow([&](HWND window) {
    return ProcessIdOf(window) == processId && HasClass(window, L"#32768") &&
           IsWindowVisible(window);
  });
}

// Whether the engine still translates in the window: a rotation posted to it
// as the sensor's driver does, and a few ticks to see whether it scrolled.
bool StillTranslates(HWND top, int (*firstLine)(HWND)) {
  int line = firstLine(top);
  PostMessageW(top, kNavRotateMessage, kNavClockwise, 0);
  return WaitUntil([&] { return firstLine(top) != line; }, 1500);
}

void PostKey(HWND window, UINT key) {
  UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
}

// Editors running from this path, by process.
std::vector<DWORD> EditorsRunning(const std::wstring& path) {
  std::vector<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, L"TrundleSettings.exe") != 0) continue;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    wchar_t image[MAX_PATH] = L"";
    DWORD size = MAX_PATH;
    if (process && QueryFullProcessImageNameW(process, 0, image, &size) &&
        lstrcmpiW(image, path.c_str()) == 0) {
      found.push_back(entry.th32ProcessID);
    }
    if (process) CloseHandle(process);
  }
  CloseHandle(snapshot);
  return found;
}

// A status bar's text, asked of it: another process's control keeps none as
// its window's caption.
std::wstring BarText(HWND bar) {
  wchar_t text[512] = L"";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(bar, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      &ignored);
  return text;
}

class TrayIconTest : public AgentTest {
 protected:
  void TearDown() override {
    // Editors that the agent started end with the test.
    for (DWORD id : EditorsRunning(kInstallDir + L"\\TrundleSettings.exe")) {
      HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
      if (!process) continue;
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }

  static HWND AgentWindow() { return FindWindowW(kAgentWindowClassW, kAgentWindowTitleW); }

  // Waits until the notification area shows the agent's icon with this tip.
  std::optional<TrayIconSeen> WaitIcon(const wchar_t* tip) {
    std::optional<TrayIconSeen> icon;
    WaitUntil([&] {
      icon = m_tray->IconOf(AgentWindow());
      return icon && icon->tip == tip;
    });
    return icon && icon->tip == tip ? icon : std::nullopt;
  }

  // Sends the icon's callback as the notification area does under version 4
  // (the anchor point in wParam, the event and the icon in lParam) and waits
  // for the menu.
  HWND OpenMenu(const TrayIconSeen& icon, const OwnedProcess& agent, WORD event = WM_CONTEXTMENU) {
    PostMessageW(icon.window, icon.callbackMessage, MAKEWPARAM(600, 700),
                 MAKELPARAM(event, icon.id));
    HWND menu = nullptr;
    WaitUntil([&] { return (menu = MenuOf(agent.id())) != nullptr; });
    return menu;
  }

  // Picks an entry of the open menu with the arrow keys and Enter.
  void Pick(HWND menu, int entry, const OwnedProcess& agent) {
    for (int i = 0; i <= entry; ++i) PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return MenuOf(agent.id()) == nullptr; })) << "the menu stayed open";
  }

  // Opens the menu and picks an entry.
  void Choose(int entry, const OwnedProcess& agent, const wchar_t* tipBefore) {
    std::optional<TrayIconSeen> icon = WaitIcon(tipBefore);
    ASSERT_TRUE(icon);
    HWND menu = OpenMenu(*icon, agent);
    ASSERT_NE(nullptr, menu) << "no menu";
    Pick(menu, entry, agent);
  }

  // The shown frame of an editor started from the agent's folder (another
  // editor's frame may be there too), or null.
  static HWND WaitEditorFrame() {
    const std::wstring editorPath = kInstallDir + L"\\TrundleSettings.exe";
    HWND frame = nullptr;
    WaitUntil(
        [&] {
          for (DWORD id : EditorsRunning(editorPath)) {
            if ((frame = TopWindowOf(id, kEditorWindowClassW)) != nullptr) return true;
          }
          return false;
        },
        kStartTimeoutMs);
    return frame;
  }

  static void BroadcastTaskbarCreated() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                        SMTO_ABORTIFHUNG, 2000, &ignored);
  }

  // Started before the agent, unless a test resets it.
  std::optional<FakeTray> m_tray{std::in_place};
};

TEST_F(TrayIconTest, IconIsAddedWithItsTooltipAndVersionFourCallbacks) {
  OwnedProcess agent;
  StartAgent(agent);
  std::optional<TrayIconSeen> icon = WaitIcon(L"Trundle");
  ASSERT_TRUE(icon) << "no icon with the tip \"Trundle\"";
  EXPECT_TRUE(
      WaitUntil([&] { return m_tray->IconOf(AgentWindow())->version == NOTIFYICON_VERSION_4; }));
  EXPECT_NE(0u, icon->callbackMessage);
  // Icon 5 of the agent, at the small icon size.
  EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CXSMICON)), icon->iconWidth);
  EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CYSMICON)), icon->iconHeight);
  EXPECT_GT(icon->iconBytes, 0u);
  // The agent's window stays hidden.
  EXPECT_FALSE(IsWindowVisible(AgentWindow()));
}

TEST_F(TrayIconTest, RightClickAndContextKeyOpenTheMenuWhichNeverHooksTheAgent) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  std::optional<TrayIconSeen> icon = WaitIcon(L"Trundle");
  ASSERT_TRUE(icon);
  unsigned opens = ReadSensor().opens;

  for (WORD event : {static_cast<WORD>(WM_CONTEXTMENU), static_cast<WORD>(NIN_KEYSELECT)}) {
    SCOPED_TRACE(event);
    HWND menu = OpenMenu(*icon, agent, event);
    ASSERT_NE(nullptr, menu) << "no menu";
    // Ticks go on while the menu is up; the agent's own windows are in front.
    EXPECT_TRUE(HoldsFor([&] { return MenuOf(agent.id()) == menu; }, 1500)) << "the menu went";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pad), ReadSensor().window) << Describe(pad);
    EXPECT_EQ(opens, ReadSensor().opens);
    // The agent holds the engine as its hooks' library, but hooks none of its
    // own windows: they answer a rotation themselves.
    EXPECT_FALSE(HandlesRotation(menu));
    EXPECT_FALSE(HandlesRotation(AgentWindow()));
    EXPECT_FALSE(IsWindowVisible(AgentWindow()));
    PostKey(menu, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return MenuOf(agent.id()) == nullptr; }));
  }
  EXPECT_TRUE(agent.Running());
  EXPECT_TRUE(EngineLoadedIn(notepad.id()));
}

TEST_F(TrayIconTest, PauseStopsTheScrollingUntilResume) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  Turn(2);
  ASSERT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; }));
  ASSERT_TRUE(StillTranslates(pad, FirstLine));  // one line more

  std::optional<TrayIconSeen> running = WaitIcon(L"Trundle");
  ASSERT_TRUE(running);
  Choose(kPauseEntry, agent, L"Trundle");
  std::optional<TrayIconSeen> paused = WaitIcon(L"Trundle (paused)");
  EXPECT_TRUE(paused) << "the tip did not change";
  // The picture says it too, at the same size.
  if (paused) {
    EXPECT_NE(running->iconBits, paused->iconBits) << "the same picture while paused";
    EXPECT_EQ(running->iconWidth, paused->iconWidth);
    EXPECT_EQ(running->iconHeight, paused->iconHeight);
  }
  EXPECT_TRUE(WaitUntil([] { return ReadSensor().window == 0; })) << "the sensor was not disarmed";
  // Notepad back in front: nothing is hooked while paused, the wheel does nothing.
  ASSERT_TRUE(Front(pad));
  EXPECT_FALSE(StillTranslates(pad, FirstLine)) << "notepad was not unhooked";
  EXPECT_EQ(0u, ReadSensor().window);
  EXPECT_EQ("off", Turn(3));
  EXPECT_EQ(3, FirstLine(pad));

  // The menu offers Resume where Pause was; the window in front is hooked again.
  Choose(kPauseEntry, agent, L"Trundle (paused)");
  std::optional<TrayIconSeen> resumed = WaitIcon(L"Trundle");
  EXPECT_TRUE(resumed) << "the tip did not come back";
  if (resumed) EXPECT_EQ(running->iconBits, resumed->iconBits) << "the picture did not come back";
  ASSERT_TRUE(WaitArmed(pad)) << "notepad was not hooked again";
  EXPECT_TRUE(EngineLoadedIn(notepad.id()));
  EXPECT_EQ("ok 3", Turn(3));
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 6; })) << FirstLine(pad);
}

TEST_F(TrayIconTest, SettingsStartsTheEditorBesideTheAgentOrBringsItToTheFront) {
  const std::wstring editorPath = kInstallDir + L"\\TrundleSettings.exe";
  OwnedProcess agent, notepad;
  StartAgent(agent);
  Choose(kSettingsEntry, agent, L"Trundle");
  // The shown frame of an editor started from the agent's folder: another
  // editor's frame may be there too.
  HWND frame = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (DWORD id : EditorsRunning(editorPath)) {
          if ((frame = TopWindowOf(id, kEditorWindowClassW)) != nullptr) return true;
        }
        return false;
      },
      kStartTimeoutMs))
      << "no editor";
  wchar_t title[64] = L"";
  GetWindowTextW(frame, title, 64);
  EXPECT_STREQ(L"TrundleSettings", title);
  std::vector<DWORD> editors = EditorsRunning(editorPath);
  ASSERT_EQ(1u, editors.size());
  DWORD owner = 0;
  GetWindowThreadProcessId(frame, &owner);
  EXPECT_EQ(editors[0], owner);

  // Another program in front, then Settings… again: the same editor comes
  // to the front, and no other starts.
  HWND pad = StartNotepad(notepad);
  ASSERT_TRUE(pad && Front(pad));
  Choose(kSettingsEntry, agent, L"Trundle");
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == frame; })) << Describe(frame);
  WaitUntil([] { return false; }, 1000);
  EXPECT_EQ(editors, EditorsRunning(editorPath));
}

TEST_F(TrayIconTest, IconIsAddedWhenANotificationAreaAppearsAndAgainWhenItStartsAnew) {
  // The agent starts with only Wine's own notification area.
  m_tray.reset();
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad) << "the agent does not work as before";
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

  // A notification area appears, then starts anew twice: each knows no icons
  // until the programs hear "TaskbarCreated".
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 0) {
      m_tray.emplace();
    } else {
      m_tray->Restart();
    }
    ASSERT_FALSE(m_tray->IconOf(AgentWindow()));
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    std::optional<TrayIconSeen> icon = WaitIcon(L"Trundle");
    ASSERT_TRUE(icon) << "not added";
    EXPECT_TRUE(
        WaitUntil([&] { return m_tray->IconOf(AgentWindow())->version == NOTIFYICON_VERSION_4; }));
  }
  // Its menu works there.
  ASSERT_TRUE(Front(pad));
  Choose(kPauseEntry, agent, L"Trundle");
  EXPECT_TRUE(WaitIcon(L"Trundle (paused)"));
  EXPECT_FALSE(StillTranslates(pad, FirstLine));
  // Added again while paused, it says so.
  m_tray->Restart();
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  EXPECT_TRUE(WaitIcon(L"Trundle (paused)"));
}

// A notification area that still holds the icon when "TaskbarCreated" comes
// (a shell that asks again, or a program that broadcasts it) refuses a
// second add: the icon stays the agent's, follows the pause and goes at exit.
TEST_F(TrayIconTest, IconHeldThroughTaskbarCreatedFollowsThePauseAndGoesAtExit) {
  OwnedProcess agent;
  StartAgent(agent);
  ASSERT_TRUE(WaitIcon(L"Trundle"));
  size_t before = m_tray->Operations().size();
  BroadcastTaskbarCreated();
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<DWORD> operations = m_tray->Operations();
    return std::count(operations.begin() + static_cast<ptrdiff_t>(before), operations.end(),
                      static_cast<DWORD>(NIM_ADD)) > 0;
  })) << "the agent did not hear \"TaskbarCreated\"";

  Choose(kPauseEntry, agent, L"Trundle");
  EXPECT_TRUE(WaitIcon(L"Trundle (paused)")) << "the tip stopped following the pause";
  Choose(kPauseEntry, agent, L"Trundle (paused)");
  EXPECT_TRUE(WaitIcon(L"Trundle"));
  Choose(kExitEntry, agent, L"Trundle");
  EXPECT_EQ(0, agent.Wait(10000)) << "the agent did not end";
  EXPECT_FALSE(m_tray->IconOf(nullptr)) << "the icon stayed after exit";
  std::vector<DWORD> operations = m_tray->Operations();
  ASSERT_FALSE(operations.empty());
  EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), operations.back());
}

// A double click on the icon runs the menu's default entry, Settings…;
// the menu's access keys run their entries.
TEST_F(TrayIconTest, DoubleClickOpensSettingsAndAccessKeysRunTheirEntries) {
  OwnedProcess agent;
  StartAgent(agent);
  std::optional<TrayIconSeen> icon = WaitIcon(L"Trundle");
  ASSERT_TRUE(icon);
  PostMessageW(icon->window, icon->callbackMessage, MAKEWPARAM(600, 700),
               MAKELPARAM(WM_LBUTTONDBLCLK, icon->id));
  EXPECT_NE(nullptr, WaitEditorFrame()) << "no editor after a double click";
  EXPECT_EQ(nullptr, MenuOf(agent.id())) << "a double click opened the menu";

  struct Case {
    wchar_t key;
    const wchar_t* tipBefore;
    const wchar_t* tipAfter;
  };
  const Case cases[] = {{L'P', L"Trundle", L"Trundle (paused)"},
                        {L'R', L"Trundle (paused)", L"Trundle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::optional<TrayIconSeen> now = WaitIcon(c.tipBefore);
    ASSERT_TRUE(now);
    HWND menu = OpenMenu(*now, agent);
    ASSERT_NE(nullptr, menu) << "no menu";
    PostKey(menu, c.key);
    EXPECT_TRUE(WaitUntil([&] { return MenuOf(agent.id()) == nullptr; })) << "the menu stayed";
    EXPECT_TRUE(WaitIcon(c.tipAfter));
  }
  HWND menu = OpenMenu(*WaitIcon(L"Trundle"), agent);
  ASSERT_NE(nullptr, menu);
  PostKey(menu, L'X');
  EXPECT_EQ(0, agent.Wait(10000)) << "E&xit did not end the agent";
}

// Both icons hold a picture for each size a notification area asks for, up
// to 200 %: none is scaled from another.
TEST_F(AgentTest, AgentIconsHoldEverySmallIconSize) {
  HMODULE module = LoadLibraryExW(kAgentExe.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(nullptr, module);
  for (int resource : {5, 6}) {
    SCOPED_TRACE(resource);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), RT_GROUP_ICON);
    ASSERT_NE(nullptr, found);
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(nullptr, group);
    // The group's header (reserved, type, count), then 14-byte entries
    // starting with their width and height (0 for 256).
    WORD count = *reinterpret_cast<const WORD*>(group + 4);
    std::set<int> sizes;
    for (WORD i = 0; i < count; ++i) {
      const BYTE* entry = group + 6 + 14 * i;
      EXPECT_EQ(entry[0], entry[1]);
      sizes.insert(entry[0]);
    }
    EXPECT_EQ((std::set<int>{16, 24, 32, 48, 64}), sizes);
  }
  FreeLibrary(module);
}

// An editor open while the icon's menu is used keeps naming the program that
// was in front, not the agent's hidden window that holds the front while the
// menu shows.
TEST_F(TrayIconTest, EditorsStatusBarPassesOverTheAgentsWindowWhileItsMenuShows) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  Choose(kSettingsEntry, agent, L"Trundle");
  HWND frame = WaitEditorFrame();
  ASSERT_NE(nullptr, frame) << "no editor";
  HWND bar = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
  ASSERT_NE(nullptr, bar);
  const std::wstring padText = L"notepad.exe \"" + WindowText(pad) + L"\": ";
  auto namesNotepad = [&] { return BarText(bar).rfind(padText, 0) == 0; };
  EXPECT_TRUE(WaitUntil([&] {
    if (GetForegroundWindow() != pad) SetForegroundWindow(pad);
    return namesNotepad();
  })) << BarText(bar)
      << " where " << padText << " was expected";

  std::optional<TrayIconSeen> icon = WaitIcon(L"Trundle");
  ASSERT_TRUE(icon);
  HWND menu = OpenMenu(*icon, agent);
  ASSERT_NE(nullptr, menu);
  ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == AgentWindow(); }))
      << "the agent's window is not in front while the menu shows";
  // Several of the editor's looks at the front while the agent's window
  // holds it.
  EXPECT_FALSE(WaitUntil([&] { return !namesNotepad(); }, 1500)) << BarText(bar);
  PostKey(menu, VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return MenuOf(agent.id()) == nullptr; }));
  ASSERT_TRUE(Front(frame));
  EXPECT_FALSE(WaitUntil([&] { return !namesNotepad(); }, 750)) << BarText(bar);
}

TEST_F(TrayIconTest, ExitEndsTheAgentAndRemovesTheIcon) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  Choose(kExitEntry, agent, L"Trundle");
  EXPECT_EQ(0, agent.Wait(10000)) << "the agent did not end";
  std::vector<DWORD> operations = m_tray->Operations();
  ASSERT_FALSE(operations.empty());
  EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), operations.back());
  EXPECT_FALSE(m_tray->IconOf(nullptr));
  // The orderly shutdown: notepad is let go and still answers.
  DWORD_PTR result = 0;
  EXPECT_TRUE(SendMessageTimeoutW(pad, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result));
  EXPECT_FALSE(StillTranslates(pad, FirstLine)) << "notepad was not unhooked";
}

// Any process may post the engine's notice to the agent's window. During a
// storm of them, with an excluded window in front, Pause from the icon's
// menu is obeyed within a few seconds: the hook on notepad behind it and the
// sensor are let go.
TEST_F(TrayIconTest, PauseIsObeyedDuringANoticeStorm) {
  constexpr unsigned long long kStormNotices = 100000;
  WriteExclusions("explorer.exe\nagenttarget\n");
  OwnedProcess agent, notepad, target;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  HWND excluded = StartTarget(target, HostPath(TRUNDLE_TARGET_PATH), L"Excluded");
  ASSERT_TRUE(excluded && Front(excluded));
  std::optional<TrayIconSeen> icon = WaitIcon(L"Trundle");
  ASSERT_TRUE(icon);
  NoticeStorm storm(AgentWindow());
  ASSERT_TRUE(storm.started());
  ASSERT_TRUE(WaitUntil([&] { return storm.posted() >= kStormNotices; }))
      << storm.posted() << " notices posted";

  ULONGLONG start = GetTickCount64();
  HWND menu = OpenMenu(*icon, agent);
  ASSERT_NE(nullptr, menu) << "no menu after " << (GetTickCount64() - start) / 1000.0 << " s";
  Pick(menu, kPauseEntry, agent);
  EXPECT_TRUE(WaitUntil([] { return ReadSensor().window == 0; }, 5000))
      << "the sensor was not disarmed: " << Describe(pad);
  EXPECT_TRUE(WaitIcon(L"Trundle (paused)"));
  EXPECT_LT((GetTickCount64() - start) / 1000.0, 5.0) << storm.posted() << " notices posted";
  EXPECT_TRUE(storm.raging());
}

// The icon window of Wine's own notification area (a small window of its
// own when there is no desktop tray), while it shows.
HWND WinesTrayIcon() {
  HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
  if (!tray || !IsWindowVisible(tray)) return nullptr;
  HWND icon = FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr);
  return icon && IsWindowVisible(icon) ? icon : nullptr;
}

// Without a test notification area the icon goes to Wine's own, and a real
// right click there opens the same menu.
TEST_F(AgentTest, RightClickOnTheIconInWinesNotificationAreaOpensTheMenu) {
  PointerGuard pointer;
  OwnedProcess agent;
  StartAgent(agent);
  HWND icon = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (icon = WinesTrayIcon()) != nullptr; }))
      << "no icon in Wine's tray";
  RECT r;
  GetWindowRect(icon, &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  Mouse(x, y);
  Mouse(x, y, MOUSEEVENTF_RIGHTDOWN);
  Mouse(x, y, MOUSEEVENTF_RIGHTUP);
  HWND menu = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (menu = MenuOf(agent.id())) != nullptr; })) << "no menu";
  if (menu) {
    for (int i = 0; i <= kExitEntry; ++i) PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
    EXPECT_EQ(0, agent.Wait(10000)) << "Exit did not end the agent";
    EXPECT_TRUE(WaitUntil([] { return WinesTrayIcon() == nullptr; })) << "the icon stayed";
  }
}

}  // namespace
