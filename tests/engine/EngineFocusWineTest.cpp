// The engine posts to the window with the keyboard focus when there is one.
// These tests show a window and take the focus, so they run alone.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "AgentWindow.h"
#include "EngineHarness_win.h"
#include "MessageSequence_win.h"
#include "NavContract.h"
#include "TrundleNames.h"

namespace {

// Key-up lParam with repeat count 1 and bits 30 and 31 set, which mark a key that was down and is
// now released.
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);

// The frame is hooked while its child has the focus, so the window named in each recorded message
// shows which of the two the engine chose.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, m_engine.setForWindow);
    m_frame = CreateRecorder();
    m_child = CreateRecorder(m_frame, WS_VISIBLE);
    ASSERT_NE(nullptr, m_child);
    ShowWindow(m_frame, SW_SHOW);
    SetForegroundWindow(m_frame);
    SetFocus(m_child);
    ASSERT_EQ(m_child, GetFocus());
    // Showing the frame and moving the focus may have been recorded too; the tests start from an
    // empty record.
    TakeRecorded();
  }
  // The unhook comes while the frame still exists. Destroying the frame takes the child with it.
  void TearDown() override {
    m_engine.unsetForWindow();
    DestroyWindow(m_frame);
  }

  EngineLibrary m_engine;
  HWND m_frame = nullptr;
  HWND m_child = nullptr;
};

// Tries each action twice, with the focus on the child and then with no focus at all. The sensor's
// message goes to the frame both times; only the target of the posts changes.
TEST_F(FocusTest, RotationsGoToTheFocusedChildAndElseToTheHookedWindow) {
  struct Case {
    RotationAction action;
    UINT message;
    WPARAM code;
  };
  const Case cases[] = {{RotationAction::LineVertical, WM_VSCROLL, SB_LINEDOWN},
                        {RotationAction::PageVertical, WM_VSCROLL, SB_PAGEDOWN},
                        {RotationAction::LineHorizontal, WM_HSCROLL, SB_LINERIGHT},
                        {RotationAction::PageHorizontal, WM_HSCROLL, SB_PAGERIGHT},
                        {RotationAction::Keypress, WM_KEYDOWN, VK_NEXT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    const HookParams params = MakeHookParams(m_frame, MakeItem(c.action, TouchMode::AlwaysOff));
    ASSERT_NE(0, m_engine.setForWindow(&params));
    // The cast gives both entries the type HWND, without which the list has no single type to
    // deduce.
    for (HWND focus : {m_child, static_cast<HWND>(nullptr)}) {
      SetFocus(focus);
      HWND target = focus != nullptr ? focus : m_frame;
      EXPECT_EQ(1, SendMessageW(m_frame, kNavRotateMessage, kNavClockwise, 0));
      std::vector<SeenMessage> expected;
      if (c.action == RotationAction::Keypress) {
        // The lParam holds repeat count 1, scan code 0x51 and bit 24 for an extended key. The
        // key-up adds bits 30 and 31: 0x01510001 with 0xC0000000 gives 0xC1510001.
        expected = {{target, WM_KEYDOWN, VK_NEXT, 0x01510001, kPosted},
                    {target, WM_KEYUP, VK_NEXT, static_cast<LPARAM>(0xC1510001), kPosted}};
      } else {
        expected = {{target, c.message, c.code, 0, kPosted},
                    {target, c.message, SB_ENDSCROLL, 0, kPosted}};
      }
      EXPECT_SEQUENCE(expected, TakeRecorded());
    }
    // The next case hooks the frame afresh, and the focus must go back to the child because the
    // inner loop ended with none.
    m_engine.unsetForWindow();
    SetFocus(m_child);
  }
}

TEST_F(FocusTest, TouchesAndTheirRepeatsGoToTheFocusedChild) {
  const HookParams params =
      MakeHookParams(m_frame, MakeItem(RotationAction::Ignore, TouchMode::AlwaysOn, 10));
  ASSERT_NE(0, m_engine.setForWindow(&params));
  EXPECT_EQ(1, SendMessageW(m_frame, kNavTouchMessage, kNavTouchPress, NavTouchLParam(30)));
  // Four messages are the press's own key stroke and one repeat. The release is sent only
  // afterwards, since it would end the repeats.
  ASSERT_TRUE(PumpUntilRecorded(4)) << Describe(Recorded());
  EXPECT_EQ(1, SendMessageW(m_frame, kNavTouchMessage, kNavTouchRelease, NavTouchLParam(30)));
  std::vector<SeenMessage> seen = TakeRecorded();
  // More repeats may have come in before the release; the first two strokes are enough.
  seen.resize(4);
  const std::vector<SeenMessage> expected = {{m_child, WM_KEYDOWN, VK_UP, 1, kPosted},
                                             {m_child, WM_KEYUP, VK_UP, kUp, kPosted},
                                             {m_child, WM_KEYDOWN, VK_UP, 1, kPosted},
                                             {m_child, WM_KEYUP, VK_UP, kUp, kPosted}};
  EXPECT_SEQUENCE(expected, seen);
}

}  // namespace

namespace {

// A top-level window that counts the times it was told it lost the
// activation, and otherwise behaves as a plain window.
int deactivations = 0;

// The low word of wParam holds the activation state and the high word the minimized flag, so only
// the low word is compared. The message is still passed on to the default procedure.
LRESULT CALLBACK ActivationCountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
    ++deactivations;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateActivationCounter() {
  return CreateClassWindow(L"TrundleActivationCounter", ActivationCountingProc, L"program", 200,
                           100);
}

// One request may not be enough, so it asks again every 5 ms and dispatches queued messages in
// between, until the window is both foreground and active. It gives up after about 10 seconds. The
// unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
bool BringToFront(HWND window) {
  const DWORD start = GetTickCount();
  while (GetForegroundWindow() != window || GetActiveWindow() != window) {
    if (GetTickCount() - start > 10000) {
      return false;
    }
    SetForegroundWindow(window);
    SetActiveWindow(window);
    DispatchQueued();
    Sleep(5);
  }
  return true;
}

TEST(EngineActivation, TheHookedWindowLosingTheActivationTellsTheAgentAndStillHearsOfIt) {
  EngineLibrary engine;
  ASSERT_NE(nullptr, engine.setForWindow);
  // Stands in for the agent's hidden window: same class and title.
  ASSERT_TRUE(RegisterWindowClass(kAgentWindowClassW, RecorderProcedure()));
  HWND agent = CreateClassWindow(kAgentWindowClassW, RecorderProcedure(), kAgentWindowTitleW, 10,
                                 10, WS_POPUP);
  ASSERT_NE(nullptr, agent);

  HWND program = CreateActivationCounter();
  HWND other = CreateRecorder();
  ShowWindow(program, SW_SHOW);
  ShowWindow(other, SW_SHOW);
  // The program must be in front before it is hooked, so that the next change is a loss of
  // activation.
  ASSERT_TRUE(BringToFront(program));
  const HookParams params =
      MakeHookParams(program, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
  ASSERT_NE(0, engine.setForWindow(&params));
  // Showing two windows and bringing one to the front may already have left messages and counts
  // behind, so both are cleared once the hook is in place.
  TakeRecorded();
  deactivations = 0;

  ASSERT_TRUE(BringToFront(other));
  // The notice is posted, not sent, so the queue has to be pumped before it shows up.
  ASSERT_TRUE(PumpUntilRecorded(1));
  const std::vector<SeenMessage> told = {{agent, kForegroundChangedMessage, 0, 0, kPosted}};
  EXPECT_SEQUENCE(told, TakeRecorded());
  EXPECT_EQ(1, deactivations) << "the program's own procedure still hears of it";

  // Coming back to the front tells nothing.
  ASSERT_TRUE(BringToFront(program));
  EXPECT_SEQUENCE(std::vector<SeenMessage>{}, TakeRecorded());
  // Nor does losing the front after the unhook.
  engine.unsetForWindow();
  ASSERT_TRUE(BringToFront(other));
  EXPECT_SEQUENCE(std::vector<SeenMessage>{}, TakeRecorded());
  // One loss while hooked and one after the unhook: the program's own procedure heard of both,
  // though the agent was told only of the first.
  EXPECT_EQ(2, deactivations);

  DestroyWindow(other);
  DestroyWindow(program);
  DestroyWindow(agent);
}

}  // namespace
