// Faults around the installed agent: targets that vanish or do not answer,
// and the agent itself killed and started again. Nothing may hang, and the
// next program in front is hooked.
#include "AgentFixture_win.h"

namespace {

TEST_F(AgentTest, TargetWindowClosedWhileHooked) {
  OwnedProcess agent, notepad, notepad2;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  HWND pad2 = StartNotepad(notepad2);
  ASSERT_TRUE(pad && pad2 && Front(pad2) && WaitArmed(pad2));
  PostMessageW(pad2, WM_CLOSE, 0, 0);
  ASSERT_EQ(0, notepad2.Wait());
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad));
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; }));
  EXPECT_TRUE(AgentResponsive());
}

TEST_F(AgentTest, TargetProcessKilledWhileHooked) {
  OwnedProcess agent, notepad, target;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  HWND other = StartTarget(target, HostPath(TRUNDLE_TARGET_PATH), L"Doomed");
  ASSERT_TRUE(pad && other && Front(other) && WaitArmed(other));
  target.Terminate();
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad));
  Turn(3);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 3; }));
  EXPECT_TRUE(AgentResponsive());
}

TEST_F(AgentTest, AgentKilledAndStartedAgain) {
  OwnedProcess agent, notepad, target;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  ASSERT_TRUE(pad && Front(pad) && WaitArmed(pad));
  agent.Terminate();
  ASSERT_TRUE(WaitUntil([] { return FindWindowW(L"TRUNDLE", L"Trundle") == nullptr; }));

  // Starting, the agent shows and hides its window, which can move the front.
  StartAgent(agent);
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad, 10000)) << Describe(pad);
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; }));
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(2, FirstLine(pad)) << "each step scrolls once";
  EXPECT_TRUE(notepad.Running());

  HWND other = StartTarget(target, HostPath(TRUNDLE_TARGET_PATH), L"Next");
  ASSERT_TRUE(other && Front(other) && WaitArmed(other));
  Turn(1);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(other) == 1; }));
}

TEST_F(AgentTest, UnansweringTargetIsLeftAloneAndTheNextHooked) {
  OwnedProcess agent, notepad, hung;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  HWND stuck = StartTarget(hung, HostPath(TRUNDLE_TARGET_PATH), L"Stuck", true);
  ASSERT_TRUE(pad && stuck);
  ASSERT_TRUE(Front(stuck));
  // The load into it blocks the agent until the call's bound runs out, once;
  // then the window is left alone and the agent answers on every tick.
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (GetForegroundWindow() != stuck) SetForegroundWindow(stuck);
        return !AgentResponsive();
      },
      4000))
      << "the call was never tried";
  ASSERT_TRUE(WaitUntil(AgentResponsive, 8000));
  ULONGLONG end = GetTickCount64() + 1500;
  while (GetTickCount64() < end) ASSERT_TRUE(AgentResponsive());
  EXPECT_NE(reinterpret_cast<uintptr_t>(stuck), ReadSensor().window);
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad, 10000)) << Describe(pad);
  int line = FirstLine(pad);
  EXPECT_EQ("ok 2", Turn(2));
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == line + 2; })) << line << " then " << FirstLine(pad) << "; " << Describe(pad)
      << "; engine there " << EngineLoadedIn(notepad.id()) << ", focus " << GetFocus();
  EXPECT_TRUE(AgentResponsive());
}

}  // namespace
