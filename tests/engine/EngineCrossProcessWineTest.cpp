// The agent's way in: Trundle.dll loaded into another program by a hook on
// its window's thread, SetForWindow run there on the program's window, and
// the sensor's messages sent to that window from outside.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "EngineHarness_win.h"
#include "EngineHook_win.h"
#include "MessageSequence_win.h"
#include "NavContract.h"
#include "TargetProcess_win.h"
#include "WineTestSupport_win.h"

namespace {

TEST(EngineCrossProcess, HooksAWindowOfAnotherProgramAndTranslatesThere) {
  TargetProcess target;
  ASSERT_TRUE(target.Started());
  HANDLE process = target.Process();
  HWND t = target.Window();

  LocalEngine engine;
  ASSERT_TRUE(engine.Load(EnginePath().c_str()));
  EngineHook hook;
  ASSERT_TRUE(hook.Set(engine, process, t));

  const HookParams params =
      MakeHookParams(t, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 10));
  uint64_t previous = 0;
  ASSERT_TRUE(SendEngineRequest(process, t, kRequestUnset | kRequestSet, &params, &previous));
  ASSERT_NE(0u, previous);

  EXPECT_EQ(1, SendMessageW(t, kNavRotateMessage, kNavCounterClockwise, 0));
  EXPECT_EQ(1, SendMessageW(t, kNavTouchMessage, kNavTouchPress, NavTouchLParam(5)));
  // Two more key strokes come from the repeat timer that SetForWindow started.
  std::vector<SeenMessage> seen = target.Report(8);
  EXPECT_EQ(1, SendMessageW(t, kNavTouchMessage, kNavTouchRelease, NavTouchLParam(5)));
  seen.resize(8);
  const LPARAM up = 0xC0000001;
  const std::vector<SeenMessage> expected = {
      {t, WM_VSCROLL, SB_LINEUP, 0, kPosted}, {t, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted},
      {t, WM_KEYDOWN, VK_LEFT, 1, kPosted},   {t, WM_KEYUP, VK_LEFT, up, kPosted},
      {t, WM_KEYDOWN, VK_LEFT, 1, kPosted},   {t, WM_KEYUP, VK_LEFT, up, kPosted},
      {t, WM_KEYDOWN, VK_LEFT, 1, kPosted},   {t, WM_KEYUP, VK_LEFT, up, kPosted}};
  EXPECT_SEQUENCE(expected, seen);

  uint64_t restored = 0;
  ASSERT_TRUE(ReleaseEngine(process, t, &hook, true, &restored));
  EXPECT_NE(0u, restored);
  EXPECT_FALSE(hook) << "the hook goes with the release";
  EXPECT_EQ(FALSE, SendMessageW(t, kTargetKillTimer, 222222, 0))
      << "the unhook stopped the repeat timer";
  target.Report();
  EXPECT_EQ(0, SendMessageW(t, kNavRotateMessage, kNavClockwise, 0)) << "the program's own answer";
  const std::vector<SeenMessage> passed = {{t, kNavRotateMessage, kNavClockwise, 0, kSent}};
  EXPECT_SEQUENCE(passed, target.Report(1));

  // Released, and with the hook gone, the engine leaves the program.
  EXPECT_TRUE(WaitUntil([&] { return !ModuleLoadedIn(GetProcessId(process), L"Trundle.dll"); }));
}

}  // namespace
