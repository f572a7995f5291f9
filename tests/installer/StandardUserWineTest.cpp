// A standard user's session after a per-machine install, run by
// standard-user-tests.sh as an unprivileged Unix user whose Wine prefix holds
// the install folder owned by root and closed to the user: the first start
// takes the install folder's earlier rules over, the agent writes its log,
// the editor saves, and a rules text loaded by trundlerules reaches the
// running agent.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorResources.h"
#include "FileBytes_win.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"
#include "WineTestSupport_win.h"

namespace {

const std::wstring kFolder = kInstallFolderOnC;

std::string ReadAll(const std::wstring& path) { return ReadFileBytes(path).value_or("<missing>"); }

bool LogHas(const std::string& part) {
  return ReadAll(UserLogFile()).find(part) != std::string::npos;
}

HWND MessageBoxWith(DWORD processId, const wchar_t* text) {
  return FindTopLevelWindow([&](HWND window) {
    if (ProcessIdOf(window) != processId || !HasClass(window, L"#32770")) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (WindowText(child).find(text) != std::wstring::npos) return true;
    return false;
  });
}

TEST(StandardUser, TheUsersSessionWritesOnlyTheUsersOwnFiles) {
  // The install folder is closed to this user.
  const HANDLE probe = CreateFileW((kFolder + L"\\probe.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, 0, nullptr);
  ASSERT_EQ(INVALID_HANDLE_VALUE, probe) << "the install folder can be written";
  const std::string earlier = ReadAll(kFolder + L"\\settings.dss");
  ASSERT_NE("<missing>", earlier) << "no earlier version's rules in the install folder";

  // The first start: the agent takes the earlier rules over and logs.
  OwnedProcess agent;
  ASSERT_TRUE(agent.Start(L"\"" + kFolder + L"\\" + kAgentFileNameW + L"\"", kFolder.c_str()));
  ASSERT_TRUE(
      WaitUntil([] { return FindWindowW(kAgentWindowClassW, kAgentWindowTitleW) != nullptr; },
                kStartTimeoutMs))
      << "the agent did not come up";
  EXPECT_TRUE(ReadAll(UserSettingsFile()) == earlier)
      << "the first start did not take the earlier rules over byte for byte";
  EXPECT_EQ(ReadAll(kFolder + L"\\no_process.txt"), ReadAll(UserExclusionFile()));
  EXPECT_TRUE(WaitUntil([] { return LogHas(" start: process "); })) << "the agent wrote no log";

  // The editor saves the user's rules: the first row deleted.
  ASSERT_GE(earlier.size() / 1072, 2u);
  OwnedProcess editor;
  ASSERT_TRUE(editor.Start(L"\"" + kFolder + L"\\" + kEditorFileNameW + L"\"", kFolder.c_str()));
  HWND frame = nullptr;
  ASSERT_TRUE(
      WaitUntil([&] { return (frame = TopWindowOf(editor.id(), kEditorWindowClassW)) != nullptr; },
                kStartTimeoutMs));
  HWND list = FindWindowExW(frame, nullptr, WC_LISTVIEWW, nullptr);
  ASSERT_NE(nullptr, list);
  SendMessageW(list, WM_KEYDOWN, VK_HOME, 0x01470001);
  SendMessageW(list, WM_KEYUP, VK_HOME, 0xC1470001);
  ASSERT_TRUE(
      WaitUntil([&] { return SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED) == 0; }));
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_ITEM_DELETE, 0), 0);
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
  // The second rule now comes first.
  EXPECT_TRUE(WaitUntil([&] {
    return ReadAll(UserSettingsFile()).substr(0, 1072) == earlier.substr(1072, 1072);
  })) << "the editor did not save";
  EXPECT_EQ(nullptr, MessageBoxWith(editor.id(), L"Error"));
  EXPECT_TRUE(WaitUntil([] { return LogHas(" reload: "); })) << "the agent did not reload";
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, editor.Wait(kEffectTimeoutMs));

  // trundlerules writes the user's rules and the agent reloads them.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring text = std::wstring(temp) + L"trundle-user.toml";
  ASSERT_TRUE(
      WriteFileBytes(text, "[[rule]]\nprocess = \"calc\"\nrotation = \"Ignore\"\n\n[[rule]]\n"));
  const std::string before = ReadAll(UserLogFile());
  const size_t reloads = [&] {
    size_t n = 0;
    for (size_t at = before.find(" reload: "); at != std::string::npos;
         at = before.find(" reload: ", at + 1))
      ++n;
    return n;
  }();
  OwnedProcess rules;
  ASSERT_TRUE(
      rules.Start(L"\"" + kFolder + L"\\trundlerules.exe\" load \"" + text + L"\"", nullptr, true));
  EXPECT_EQ(0, rules.Wait(20000)) << rules.ReadOutput();
  EXPECT_EQ(2 * 1072u, ReadAll(UserSettingsFile()).size());
  EXPECT_TRUE(WaitUntil([&] {
    const std::string now = ReadAll(UserLogFile());
    size_t n = 0;
    for (size_t at = now.find(" reload: "); at != std::string::npos;
         at = now.find(" reload: ", at + 1))
      ++n;
    return n > reloads;
  })) << "the agent did not reload the loaded rules";

  HANDLE exit = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
  ASSERT_NE(nullptr, exit);
  SetEvent(exit);
  CloseHandle(exit);
  EXPECT_EQ(0, agent.Wait(kEffectTimeoutMs));
}

}  // namespace
