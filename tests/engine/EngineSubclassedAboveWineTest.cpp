// The program subclasses its window again after the engine hooked it: the
// unhook must leave the program's procedure in force, keep passing messages
// through and keep the library loaded.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "EngineHarness_win.h"
#include "MessageSequence_win.h"
#include "NavContract.h"

namespace {

// The program's own subclass above the engine: notes what it sees and
// passes it on.
WNDPROC belowProgram = nullptr;
// Global, because a window procedure has no fixture to write to; SetUp clears it for each test.
std::vector<UINT> programSaw;

LRESULT CALLBACK ProgramSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNavRotateMessage || message == WM_APP + 1) {
    programSaw.push_back(message);
  }
  return CallWindowProcW(belowProgram, window, message, wParam, lParam);
}

// A second window class, so that a message reaching the wrong procedure shows.
std::vector<HWND> otherSaw;
// The result 0x0707 differs from kRecorderResult, so the return value alone tells which class
// procedure a message ended in.
LRESULT CALLBACK OtherWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP + 1) {
    otherSaw.push_back(window);
    return 0x0707;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateOtherWindow() {
  return CreateClassWindow(L"TrundleOther", OtherWndProc, L"other", 100, 100);
}

class SubclassedAboveTest : public ::testing::Test {
 protected:
  // Builds the chain from the top down as program, engine, recorder, and then unhooks. Each test
  // thus starts with the engine unhooked but still called through belowProgram.
  void SetUp() override {
    ASSERT_NE(nullptr, m_engine.setForWindow);
    m_window = CreateRecorder();
    const HookParams params =
        MakeHookParams(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
    ASSERT_NE(0, m_engine.setForWindow(&params));
    // The value returned is the procedure that was in force, here the engine's, and
    // ProgramSubclassProc needs it to pass messages down.
    belowProgram = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProgramSubclassProc)));
    // Zero means nothing was restored. Writing the old procedure back here would cut the program's
    // own subclass out of the chain.
    ASSERT_EQ(0, m_engine.unsetForWindow());
    TakeRecorded();
    programSaw.clear();
  }

  EngineLibrary m_engine;
  HWND m_window = nullptr;
};

TEST_F(SubclassedAboveTest, TheProgramsProcedureStaysAndEverythingPassesThrough) {
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ProgramSubclassProc),
            GetWindowLongPtrW(m_window, GWLP_WNDPROC));
  // The rotation message is the telling one: a hooked engine would consume it and return 1, while
  // here the recorder's own result has to come back.
  for (UINT message : {kNavRotateMessage, static_cast<UINT>(WM_APP + 1)}) {
    EXPECT_EQ(kRecorderResult, SendMessageW(m_window, message, kNavClockwise, 3)) << message;
  }
  EXPECT_EQ((std::vector<UINT>{kNavRotateMessage, WM_APP + 1}), programSaw);
  const std::vector<SeenMessage> expected = {{m_window, kNavRotateMessage, kNavClockwise, 3, kSent},
                                             {m_window, WM_APP + 1, kNavClockwise, 3, kSent}};
  EXPECT_SEQUENCE(expected, TakeRecorded());
  EXPECT_FALSE(KillTimer(m_window, 222222)) << "the repeat timer was stopped all the same";
}

TEST_F(SubclassedAboveTest, TheLibraryStaysLoadedOnceFreed) {
  // Gives up the fixture's reference. Setting module to null afterwards stops the EngineLibrary
  // destructor from freeing it again.
  ASSERT_TRUE(FreeLibrary(m_engine.module));
  m_engine.module = nullptr;
  // GetModuleHandleW adds no reference, so a non-null answer means that something other than the
  // test holds the library. The message sent next still runs through the engine's procedure and
  // needs that code in memory.
  EXPECT_NE(nullptr, GetModuleHandleW(EnginePath().c_str()));
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, WM_APP + 1, 0, 0));
  EXPECT_EQ(1u, TakeRecorded().size());
}

TEST_F(SubclassedAboveTest, HookingAnotherWindowKeepsTheFirstChainIntact) {
  HWND other = CreateOtherWindow();
  const HookParams params =
      MakeHookParams(other, MakeItem(RotationAction::PageVertical, TouchMode::AlwaysOff));
  ASSERT_NE(0, m_engine.setForWindow(&params));
  otherSaw.clear();
  // The first window's messages still reach its own class procedure ...
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, WM_APP + 1, 0, 0));
  // The engine is active again, but for the other window, so a rotation sent to the first window
  // must pass through unconsumed.
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, kNavRotateMessage, kNavClockwise, 0));
  EXPECT_TRUE(otherSaw.empty());
  // ... while the new one is hooked.
  EXPECT_EQ(0x0707, SendMessageW(other, WM_APP + 1, 0, 0));
  EXPECT_EQ(1, SendMessageW(other, kNavRotateMessage, kNavClockwise, 0));
  // The scroll messages caused by the rotation on the other window are missing here because that
  // window is not a recorder.
  const std::vector<SeenMessage> expected = {
      {m_window, WM_APP + 1, 0, 0, kSent}, {m_window, kNavRotateMessage, kNavClockwise, 0, kSent}};
  EXPECT_SEQUENCE(expected, TakeRecorded());
  // On the other window nothing sits above the engine, so this unhook can restore the procedure
  // and returns nonzero.
  EXPECT_NE(0, m_engine.unsetForWindow());
  DestroyWindow(other);
}

TEST_F(SubclassedAboveTest, TheSameWindowCanBeHookedAgain) {
  const HookParams params =
      MakeHookParams(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOff));
  ASSERT_NE(0, m_engine.setForWindow(&params));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ProgramSubclassProc),
            GetWindowLongPtrW(m_window, GWLP_WNDPROC))
      << "taken up again inside the chain, not installed a second time";
  EXPECT_EQ(1, SendMessageW(m_window, kNavRotateMessage, kNavCounterClockwise, 0));
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, WM_APP + 1, 0, 0));
  // Sent messages are recorded at once, posted ones when TakeRecorded dispatches the queue. So
  // WM_APP + 1 comes first, although the rotation that posted the two scroll messages was sent
  // before it. The rotation itself is absent because the engine consumed it.
  const std::vector<SeenMessage> expected = {{m_window, WM_APP + 1, 0, 0, kSent},
                                             {m_window, WM_VSCROLL, SB_LINEUP, 0, kPosted},
                                             {m_window, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted}};
  EXPECT_SEQUENCE(expected, TakeRecorded());
  // The program's procedure sits above the engine and so sees the rotation before it is consumed.
  EXPECT_EQ((std::vector<UINT>{kNavRotateMessage, WM_APP + 1}), programSaw);
  EXPECT_EQ(0, m_engine.unsetForWindow()) << "the program's procedure is still above ours";
  // After the unhook the engine stays in the chain but takes nothing, so the rotation reaches the
  // recorder again.
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, kNavRotateMessage, kNavCounterClockwise, 0));
}

TEST_F(SubclassedAboveTest, OnceTheProgramStepsAsideTheNextUnhookRestores) {
  // The program removes its subclass, which puts the engine's procedure back.
  SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(belowProgram));
  const HookParams params =
      MakeHookParams(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOff));
  // With the engine's procedure on top again, the hook is followed by an unhook that can put the
  // class procedure back.
  ASSERT_NE(0, m_engine.setForWindow(&params));
  EXPECT_NE(0, m_engine.unsetForWindow());
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(RecorderProcedure()),
            GetWindowLongPtrW(m_window, GWLP_WNDPROC));
}

}  // namespace
