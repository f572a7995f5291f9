// The agent's way in: Trundle.dll loaded into another program through the
// cross-process call, SetForWindow run there on the program's window, and
// the sensor's messages sent to that window from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "CrossProcess.h"
#include "EngineHarness_win.h"
#include "NavContract.h"
#include "TargetProcess_win.h"

namespace {

std::string Describe(const std::vector<RecordedMessage>& sequence) {
  std::string text = "{";
  for (const RecordedMessage& m : sequence) {
    char line[64];
    snprintf(line, sizeof line, " [0x%x 0x%x 0x%x]", m.message, m.wParam, m.lParam);
    text += line;
  }
  return text + " }";
}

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

  const HookParams params = MakeHookParams(
      target.Window(), MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 10));
  uintptr_t previous = 0;
  ASSERT_TRUE(CallInProcess(process, setForWindow, &params, sizeof params, &previous));
  ASSERT_NE(0u, previous);

  EXPECT_EQ(1, SendMessageW(target.Window(), kNavRotateMessage, kNavCounterClockwise, 0));
  EXPECT_EQ(1, SendMessageW(target.Window(), kNavTouchMessage, kNavTouchPress, NavTouchLParam(5)));
  // Two more key strokes come from the repeat timer that SetForWindow started
  // from the remote thread.
  std::vector<RecordedMessage> seen = target.Report(8);
  EXPECT_EQ(1,
            SendMessageW(target.Window(), kNavTouchMessage, kNavTouchRelease, NavTouchLParam(5)));
  seen.resize(8);
  const std::vector<RecordedMessage> expected = {
      {WM_VSCROLL, SB_LINEUP, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0},
      {WM_KEYDOWN, VK_LEFT, 1},   {WM_KEYUP, VK_LEFT, 0xC0000001},
      {WM_KEYDOWN, VK_LEFT, 1},   {WM_KEYUP, VK_LEFT, 0xC0000001},
      {WM_KEYDOWN, VK_LEFT, 1},   {WM_KEYUP, VK_LEFT, 0xC0000001}};
  EXPECT_EQ(expected, seen) << "expected: " << Describe(expected)
                            << "\n  actual: " << Describe(seen);

  uintptr_t restored = 0;
  ASSERT_TRUE(CallInProcess(process, unsetForWindow, nullptr, 0, &restored));
  EXPECT_NE(0u, static_cast<uint32_t>(restored));
  EXPECT_EQ(FALSE, SendMessageW(target.Window(), kTargetKillTimer, 222222, 0))
      << "the unhook stopped the repeat timer from the remote thread";
  target.Report();
  EXPECT_EQ(0, SendMessageW(target.Window(), kNavRotateMessage, kNavClockwise, 0))
      << "the program's own answer";
  const std::vector<RecordedMessage> passed = {{kNavRotateMessage, kNavClockwise, 0}};
  EXPECT_EQ(passed, target.Report(1));

  EXPECT_TRUE(RemoteFreeLibrary(process, engine));
  HMODULE left = nullptr;
  EXPECT_TRUE(RemoteModuleHandle(process, EnginePath().c_str(), &left));
  EXPECT_EQ(nullptr, left);
}

}  // namespace
