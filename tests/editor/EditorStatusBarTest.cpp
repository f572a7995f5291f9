// The editor's status bar names the window that was in front last (another
// program's) and the row of the editor's current list that governs it, and
// marks that row; real programs in front, real commands, nothing saved.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "HostPath.h"
#include "ItemRecord.h"
#include "Items.h"
#include "OwnedProcess_win.h"

namespace {

// A program started by the test, ended with it.
class Program {
 public:
  // Starts it and waits for its visible top-level window.
  HWND Start(const std::wstring& commandLine) {
    if (!m_process.Start(commandLine)) return nullptr;
    HWND found = nullptr;
    WaitUntil([&] { return (found = TopWindow()) != nullptr; });
    return found;
  }

 private:
  HWND TopWindow() const {
    Search search{m_process.id(), nullptr};
    ::EnumWindows(AcceptTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  struct Search {
    DWORD pid;
    HWND found;
  };
  static BOOL CALLBACK AcceptTopWindow(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid != s->pid || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER)) return TRUE;
    s->found = window;
    return FALSE;
  }

  OwnedProcess m_process;
};

bool Front(HWND window) {
  return WaitUntil([&] {
    if (::GetForegroundWindow() != window) ::SetForegroundWindow(window);
    return ::GetForegroundWindow() == window;
  });
}

class EditorStatusBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsFolder();
    m_records = {Item(u"agenttarget", u"Alpha"), Item(u"notepad"), MakeDefaultRecord()};
    ASSERT_TRUE(WriteBytes(SettingsFile(), RecordBytes(m_records)));
    ASSERT_TRUE(WriteBytes(ExclusionFile(), "explorer.exe\n# never\nsecretive\n"));
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    m_target = HostPath(TRUNDLE_TARGET_EXE);
    m_secretive = std::wstring(temp) + L"secretive.exe";
    ASSERT_TRUE(::CopyFileW(m_target.c_str(), m_secretive.c_str(), FALSE));
  }

  HWND Bar() const { return ::FindWindowExW(m_editor.Frame(), nullptr, STATUSCLASSNAMEW, nullptr); }

  // Waits for the bar to read text (keeping window in front); the text read last.
  std::wstring WaitBar(const std::wstring& text, HWND window) {
    std::wstring got;
    WaitUntil([&] {
      if (window && ::GetForegroundWindow() != window) ::SetForegroundWindow(window);
      got = WindowText(Bar());
      return got == text;
    });
    return got;
  }

  // The rows whose state image is the governing mark.
  std::vector<int> MarkedRows() const {
    std::vector<int> marked;
    HWND list = m_editor.List();
    int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      UINT state =
          static_cast<UINT>(::SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
      if (state == INDEXTOSTATEIMAGEMASK(1)) marked.push_back(i);
    }
    return marked;
  }

  std::vector<ItemRecord> m_records;
  std::wstring m_target, m_secretive;
  EditorProcess m_editor;
};

TEST_F(EditorStatusBar, FollowsTheFrontAndAnUnsavedDelete) {
  Program notepad, alpha, hidden;
  HWND pad = notepad.Start(L"notepad.exe");
  ASSERT_NE(nullptr, pad);
  ASSERT_TRUE(Front(pad));
  wchar_t title[260];
  ::GetWindowTextW(pad, title, 260);
  const std::wstring padText = std::wstring(L"notepad.exe \"") + title + L"\": ";

  // The window in front before the editor came up.
  ASSERT_TRUE(m_editor.Start(EditorFolder()));
  ASSERT_NE(nullptr, Bar()) << "a status-bar control";
  EXPECT_EQ(padText + L"row 2 [notepad],[],[vertical line][off]",
            WaitBar(padText + L"row 2 [notepad],[],[vertical line][off]", nullptr));
  EXPECT_TRUE(WaitUntil([&] { return MarkedRows() == std::vector<int>{1}; }));

  HWND other = alpha.Start(L"\"" + m_target + L"\" \"Alpha one\"");
  ASSERT_NE(nullptr, other);
  const std::wstring alphaText = L"agenttarget.exe \"Alpha one\": ";
  EXPECT_EQ(alphaText + L"row 1 [agenttarget],[Alpha],[vertical line][off]",
            WaitBar(alphaText + L"row 1 [agenttarget],[Alpha],[vertical line][off]", other));
  EXPECT_TRUE(WaitUntil([&] { return MarkedRows() == std::vector<int>{0}; }));

  // Deleting the governing row, unsaved: the catch-all governs now.
  m_editor.SelectRow(0);
  ASSERT_EQ(0, m_editor.SelectedRow());
  DWORD before = ::GetTickCount();
  m_editor.Command(ID_ITEM_DELETE);
  EXPECT_EQ(alphaText + L"row 2 default,[vertical line][off]",
            WaitBar(alphaText + L"row 2 default,[vertical line][off]", nullptr));
  std::printf("status bar after the delete: %lu ms\n", ::GetTickCount() - before);
  EXPECT_TRUE(WaitUntil([&] { return MarkedRows() == std::vector<int>{1}; }));
  EXPECT_EQ(RecordBytes(m_records), ReadBytes(SettingsFile())) << "nothing saved";

  // Back to notepad, which is row 1 now.
  EXPECT_EQ(padText + L"row 1 [notepad],[],[vertical line][off]",
            WaitBar(padText + L"row 1 [notepad],[],[vertical line][off]", pad));
  EXPECT_TRUE(WaitUntil([&] { return MarkedRows() == std::vector<int>{0}; }));

  // An excluded program: its line, and no row marked.
  HWND excluded = hidden.Start(L"\"" + m_secretive + L"\" \"Alpha two\"");
  ASSERT_NE(nullptr, excluded);
  const std::wstring excludedText =
      L"secretive.exe \"Alpha two\": excluded (no_process.txt line 3)";
  EXPECT_EQ(excludedText, WaitBar(excludedText, excluded));
  EXPECT_TRUE(WaitUntil([&] { return MarkedRows().empty(); }));

  // The editor in front keeps naming the window before it.
  ASSERT_TRUE(Front(m_editor.Frame()));
  EXPECT_TRUE(HoldsFor([&] { return WindowText(Bar()) == excludedText; }, 600))
      << WindowText(Bar());
}

// The user's exclusion file changes while the editor runs: the bar
// follows it, as the agent does.
TEST_F(EditorStatusBar, FollowsTheExclusionFileAsItChanges) {
  Program hidden;
  HWND excluded = hidden.Start(L"\"" + m_secretive + L"\" \"Alpha two\"");
  ASSERT_TRUE(excluded && Front(excluded));
  ASSERT_TRUE(m_editor.Start(EditorFolder()));
  const std::wstring text = L"secretive.exe \"Alpha two\": ";
  EXPECT_EQ(text + L"excluded (no_process.txt line 3)",
            WaitBar(text + L"excluded (no_process.txt line 3)", nullptr));

  const std::wstring file = ExclusionFile();
  struct Step {
    const char* contents;  // null: the file removed
    const wchar_t* answer;
  };
  const Step steps[] = {
      {"explorer.exe\n", L"row 3 default,[vertical line][off]"},
      {"secret\n", L"excluded (no_process.txt line 1)"},
      {nullptr, L"row 3 default,[vertical line][off]"},
      {"# a\n# b\nalpha\nsecretive.exe\n", L"excluded (no_process.txt line 4)"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.contents ? step.contents : "(removed)");
    if (step.contents) {
      ASSERT_TRUE(WriteBytes(file, step.contents));
    } else {
      ASSERT_TRUE(::DeleteFileW(file.c_str()));
    }
    EXPECT_EQ(text + step.answer, WaitBar(text + step.answer, excluded));
    EXPECT_TRUE(WaitUntil([&] { return MarkedRows().empty() == (step.answer[0] == L'e'); }));
  }
}

// A writer that shares nothing holds the rewritten exclusion file while the
// editor looks at it: the bar follows the file once the writer lets go.
TEST_F(EditorStatusBar, FollowsAnExclusionFileThatAWriterHeldWhileTheEditorLooked) {
  Program hidden;
  HWND excluded = hidden.Start(L"\"" + m_secretive + L"\" \"Alpha two\"");
  ASSERT_TRUE(excluded && Front(excluded));
  ASSERT_TRUE(m_editor.Start(EditorFolder()));
  const std::wstring text = L"secretive.exe \"Alpha two\": ";
  ASSERT_EQ(text + L"excluded (no_process.txt line 3)",
            WaitBar(text + L"excluded (no_process.txt line 3)", nullptr));

  HANDLE writer = ::CreateFileW(ExclusionFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, writer) << ::GetLastError();
  const char contents[] = "secretive\n";
  DWORD written = 0;
  EXPECT_TRUE(::WriteFile(writer, contents, sizeof contents - 1, &written, nullptr));
  // The editor finds the new file but cannot read it: nothing is excluded.
  const std::wstring unread = text + L"row 3 default,[vertical line][off]";
  EXPECT_EQ(unread, WaitBar(unread, excluded));
  ::CloseHandle(writer);
  const std::wstring read = text + L"excluded (no_process.txt line 1)";
  EXPECT_EQ(read, WaitBar(read, excluded));
}

TEST_F(EditorStatusBar, NewAndMovedRowsChangeTheAnswer) {
  Program notepad;
  HWND pad = notepad.Start(L"notepad.exe");
  ASSERT_TRUE(pad && Front(pad));
  wchar_t title[260];
  ::GetWindowTextW(pad, title, 260);
  const std::wstring padText = std::wstring(L"notepad.exe \"") + title + L"\": ";
  ASSERT_TRUE(m_editor.Start(EditorFolder()));
  WaitBar(padText + L"row 2 [notepad],[],[vertical line][off]", nullptr);

  // Move the notepad row up: row 1.
  m_editor.SelectRow(1);
  m_editor.Command(ID_ITEM_MOVE_UP);
  EXPECT_EQ(padText + L"row 1 [notepad],[],[vertical line][off]",
            WaitBar(padText + L"row 1 [notepad],[],[vertical line][off]", nullptr));
  EXPECT_TRUE(WaitUntil([&] { return MarkedRows() == std::vector<int>{0}; }));

  // A new row that does not fit leaves it; the list grows above the catch-all.
  m_editor.Command(ID_ITEM_NEW);
  HWND dialog = m_editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  SetControlText(dialog, IDC_PROCESS, L"calc");
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
  ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts().size() == 4; }));
  EXPECT_EQ(padText + L"row 1 [notepad],[],[vertical line][off]", WindowText(Bar()));
}

}  // namespace
