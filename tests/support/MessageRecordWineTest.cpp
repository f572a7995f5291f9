// The message record tells how each message arrived, and the sequence
// comparison checks it.
#include <windows.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "MessageRecord_win.h"
#include "MessageSequence_win.h"

namespace {

// The window procedure appends every recorded message, with its arrival, to this list, and the
// first test compares the list with the order it expects. Messages sent from another thread also
// run the procedure on the window's own thread, so the list needs no lock. The second test uses no
// window: it feeds made-up records to the comparison itself.
std::vector<SeenMessage> seen;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsRecordedMessage(message)) {
    // Recorded before the nested send below, so that WM_APP + 1 stands ahead of the WM_APP + 2 it
    // causes.
    seen.push_back({window, message, wParam, lParam, ArrivalOf(window, message, wParam, lParam)});
    // A posted WM_APP + 1 sends WM_APP + 2 while it is handled.
    if (message == WM_APP + 1) SendMessageW(window, WM_APP + 2, wParam, lParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI SendFromOtherThread(void* window) {
  SendMessageW(static_cast<HWND>(window), WM_APP, 7, 8);
  return 0;
}

class MessageRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW description{};
    description.lpfnWndProc = RecordingProc;
    description.hInstance = GetModuleHandleW(nullptr);
    description.lpszClassName = L"TrundleMessageRecordTest";
    RegisterClassW(&description);
    m_window = CreateWindowExW(0, description.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                               100, nullptr, nullptr, description.hInstance, nullptr);
    ASSERT_NE(nullptr, m_window);
    // Handles whatever creating the window queued, so that the test starts with an empty queue
    // and, after the clear, an empty record.
    DispatchQueued();
    seen.clear();
  }
  void TearDown() override { DestroyWindow(m_window); }

  HWND m_window = nullptr;
};

TEST_F(MessageRecordTest, TellsPostedFromSentWhateverTheSender) {
  PostMessageW(m_window, WM_APP, 1, 2);
  SendMessageW(m_window, WM_APP, 3, 4);
  PostMessageW(m_window, WM_APP + 1, 5, 6);
  HANDLE other = CreateThread(nullptr, 0, SendFromOtherThread, m_window, 0, nullptr);
  ASSERT_NE(nullptr, other);
  // The other thread's send is delivered while this one waits for messages.
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (seen.size() < 2 && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_SENDMESSAGE);
    MSG none;
    PeekMessageW(&none, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  WaitForSingleObject(other, 10000);
  CloseHandle(other);
  DispatchQueued();
  HWND w = m_window;
  const std::vector<SeenMessage> expected = {
      {w, WM_APP, 3, 4, kSent},       {w, WM_APP, 7, 8, kSent},     {w, WM_APP, 1, 2, kPosted},
      {w, WM_APP + 1, 5, 6, kPosted}, {w, WM_APP + 2, 5, 6, kSent},  // sent while the posted one
                                                                     // was handled
  };
  EXPECT_SEQUENCE(expected, seen);
}

TEST(MessageSequence, ChecksArrivalAndSkipsOnlyOptionalEntries) {
  // Only compared and printed, so it need not be a real window.
  HWND w = reinterpret_cast<HWND>(0x10);
  const std::vector<SeenMessage> actual = {{w, WM_KEYDOWN, 1, 0, kPosted},
                                           {w, WM_KEYUP, 1, 0, kPosted}};
  struct Case {
    const char* what;
    std::vector<SeenMessage> expected;
    bool matches;
  };
  // In "optional missing", the leading and trailing WM_APP entries match nothing and are skipped,
  // while the two key entries use up both actual messages. In "one more than expected", the
  // expected list ends after one match and the key-up left over is the mismatch.
  const Case cases[] = {
      {"same, arrival checked",
       {{w, WM_KEYDOWN, 1, 0, kPosted}, {w, WM_KEYUP, 1, 0, kPosted}},
       true},
      {"arrival not named", {{w, WM_KEYDOWN, 1, 0, 0}, {w, WM_KEYUP, 1, 0, 0}}, true},
      {"sent expected", {{w, WM_KEYDOWN, 1, 0, kSent}, {w, WM_KEYUP, 1, 0, kPosted}}, false},
      {"optional missing",
       {{w, WM_APP, 0, 0, kSent | kOptional},
        {w, WM_KEYDOWN, 1, 0, kPosted},
        {w, WM_KEYUP, 1, 0, kPosted},
        {w, WM_APP, 0, 0, kPosted | kOptional}},
       true},
      {"required missing",
       {{w, WM_KEYDOWN, 1, 0, kPosted}, {w, WM_APP, 0, 0, kPosted}, {w, WM_KEYUP, 1, 0, kPosted}},
       false},
      {"one more than expected", {{w, WM_KEYDOWN, 1, 0, kPosted}}, false},
      {"other lParam", {{w, WM_KEYDOWN, 1, 0, kPosted}, {w, WM_KEYUP, 1, 1, kPosted}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.matches) {
      EXPECT_SEQUENCE(c.expected, actual);
    } else {
      // Catches the failure instead of letting it fail this test, and itself fails unless exactly
      // one failure with this text is reported.
      EXPECT_NONFATAL_FAILURE(EXPECT_SEQUENCE(c.expected, actual), "message sequence differs");
    }
  }
}

}  // namespace
