// The agent's way in: Trundle.dll loaded into another program through the
// cross-process call, SetForWindow run there on the program's window, and
// the sensor's messages sent to that window from outside.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "CrossProcess_win.h"
#include "EngineHarness_win.h"
#include "MessageSequence_win.h"
#include "NavContract.h"
#include "TargetProcess_win.h"

namespace {

// Follows one whole life of the hook: load, look up the exports, hook, translate, unhook and
// unload. Each stage needs the one before it, so the steps up to the hook are assertions.
TEST(EngineCrossProcess, HooksAWindowOfAnotherProgramAndTranslatesThere) {
  TargetProcess target;
  ASSERT_TRUE(target.Started());
  HANDLE process = target.Process();

  HMODULE engine = nullptr;
  ASSERT_TRUE(RemoteLoadLibrary(process, EnginePath().c_str(), &engine));
  ASSERT_NE(nullptr, engine);
  RemoteAddress setForWindow = 0, unsetForWindow = 0;
  ASSERT_TRUE(RemoteProcAddress(process, engine, "SetForWindow", &setForWindow));
  ASSERT_TRUE(RemoteProcAddress(process, engine, "UnsetForWindow", &unsetForWindow));
  ASSERT_NE(0u, setForWindow);
  ASSERT_NE(0u, unsetForWindow);

  // The block can be copied as it is, because a window handle means the same window in every
  // process of the desktop.
  const HookParams params = MakeHookParams(
      target.Window(), MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 10));
  uintptr_t previous = 0;
  ASSERT_TRUE(CallInProcess(process, setForWindow, &params, sizeof params, &previous));
  ASSERT_NE(0u, previous);

  EXPECT_EQ(1, SendMessageW(target.Window(), kNavRotateMessage, kNavCounterClockwise, 0));
  EXPECT_EQ(1, SendMessageW(target.Window(), kNavTouchMessage, kNavTouchPress, NavTouchLParam(5)));
  // Two more key strokes come from the repeat timer that SetForWindow started
  // from the remote thread.
  std::vector<SeenMessage> seen = target.Report(8);
  EXPECT_EQ(1,
            SendMessageW(target.Window(), kNavTouchMessage, kNavTouchRelease, NavTouchLParam(5)));
  // The timer may add strokes before the release arrives, so only the first eight are compared.
  seen.resize(8);
  HWND t = target.Window();
  // Key-up lParam: repeat count 1, with bit 30 (the key was down) and bit 31 (it is being
  // released) set.
  const LPARAM up = 0xC0000001;
  const std::vector<SeenMessage> expected = {
      {t, WM_VSCROLL, SB_LINEUP, 0, kPosted}, {t, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted},
      {t, WM_KEYDOWN, VK_LEFT, 1, kPosted},   {t, WM_KEYUP, VK_LEFT, up, kPosted},
      {t, WM_KEYDOWN, VK_LEFT, 1, kPosted},   {t, WM_KEYUP, VK_LEFT, up, kPosted},
      {t, WM_KEYDOWN, VK_LEFT, 1, kPosted},   {t, WM_KEYUP, VK_LEFT, up, kPosted}};
  EXPECT_SEQUENCE(expected, seen);

  uintptr_t restored = 0;
  ASSERT_TRUE(CallInProcess(process, unsetForWindow, nullptr, 0, &restored));
  // Only the low 32 bits count, so a value in the upper half alone does not pass.
  EXPECT_NE(0u, static_cast<uint32_t>(restored));
  EXPECT_EQ(FALSE, SendMessageW(target.Window(), kTargetKillTimer, 222222, 0))
      << "the unhook stopped the repeat timer from the remote thread";
  // Takes the messages recorded so far, so that the next report holds the rotation alone.
  target.Report();
  EXPECT_EQ(0, SendMessageW(target.Window(), kNavRotateMessage, kNavClockwise, 0))
      << "the program's own answer";
  // The message now arrives untranslated, and as sent instead of posted.
  const std::vector<SeenMessage> passed = {{t, kNavRotateMessage, kNavClockwise, 0, kSent}};
  EXPECT_SEQUENCE(passed, target.Report(1));

  // The unhook has to come first, or the window would still lead into code that is no longer
  // mapped.
  EXPECT_TRUE(RemoteFreeLibrary(process, engine));
  HMODULE left = nullptr;
  EXPECT_TRUE(RemoteModuleHandle(process, EnginePath().c_str(), &left));
  EXPECT_EQ(nullptr, left);
}

}  // namespace
