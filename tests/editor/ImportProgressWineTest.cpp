// The import's progress inside one process: the window that shows after a
// moment and follows the steps, and what the editor's thread handles
// between steps (messages sent to it and paints, not posted messages).
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ImportProgress_win.h"

namespace {

constexpr UINT kPosted = WM_APP + 1;
constexpr UINT kSent = WM_APP + 2;
std::vector<UINT> received;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kPosted || msg == kSent) received.push_back(msg);
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

class ImportProgressTest : public testing::Test {
 protected:
  void SetUp() override {
    // A desktop of this process's own: the windows that other tests open and
    // close on the shared one meanwhile move the activation around.
    const std::wstring name = L"TrundleImportProgress" + std::to_wstring(::GetCurrentProcessId());
    HDESK desktop = ::CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(nullptr, desktop);
    ASSERT_TRUE(::SetThreadDesktop(desktop));
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ProgressOwner";
    ::RegisterClassW(&wc);
    m_owner = ::CreateWindowExW(0, L"ProgressOwner", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                50, 480, 400, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, m_owner);
    received.clear();
  }
  void TearDown() override { ::DestroyWindow(m_owner); }

  // This thread's progress window: other tests' editors may show theirs on
  // the same desktop meanwhile.
  static HWND ProgressWindow() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), AcceptProgressWindow,
                        reinterpret_cast<LPARAM>(&found));
    return found;
  }
  static BOOL CALLBACK AcceptProgressWindow(HWND window, LPARAM param) {
    wchar_t name[64] = L"";
    ::GetClassNameW(window, name, 64);
    if (::lstrcmpW(name, kImportProgressClass) != 0) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
  }
  static int BarPosition(HWND window) {
    HWND bar = ::FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr);
    return bar ? static_cast<int>(::SendMessageW(bar, PBM_GETPOS, 0, 0)) : -1;
  }

  HWND m_owner = nullptr;
};

TEST_F(ImportProgressTest, NothingShowsWithinTheMoment) {
  ImportProgress progress(m_owner, 100, 60000);
  progress.Step(10);
  progress.Step(100);
  EXPECT_EQ(nullptr, ProgressWindow());
}

TEST_F(ImportProgressTest, AfterTheMomentTheBarFollowsTheStepsAndGoesWithTheImport) {
  {
    ImportProgress progress(m_owner, 400, 0);
    progress.Step(100);
    HWND window = ProgressWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(m_owner, ::GetWindow(window, GW_OWNER));
    EXPECT_EQ(kImportProgressRange / 4, BarPosition(window));
    progress.Step(400);
    EXPECT_EQ(kImportProgressRange, BarPosition(window));
    // The owner keeps the activation.
    EXPECT_NE(window, ::GetActiveWindow());
  }
  EXPECT_EQ(nullptr, ProgressWindow());
}

TEST_F(ImportProgressTest, StepsAnswerSentMessagesAndLeavePostedOnesQueued) {
  ::PostMessageW(m_owner, kPosted, 0, 0);
  std::atomic<bool> answered{false};
  std::thread sender([&] {
    DWORD_PTR ignored = 0;
    answered = ::SendMessageTimeoutW(m_owner, kSent, 0, 0, SMTO_NORMAL, 20000, &ignored) != 0;
  });
  ImportProgress progress(m_owner, 1000, 0);
  DWORD start = ::GetTickCount();
  size_t done = 0;
  while (!answered && ::GetTickCount() - start < 20000) {
    progress.Step(++done % 1000);
    ::Sleep(1);
  }
  sender.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(std::vector<UINT>{kSent}, received);
  MSG msg;
  EXPECT_TRUE(::PeekMessageW(&msg, m_owner, kPosted, kPosted, PM_NOREMOVE));
}

}  // namespace
