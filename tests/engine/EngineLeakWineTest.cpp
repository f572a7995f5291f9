// The engine leaves a program as it found it: hooking and unhooking a
// window of another program, with the library loaded and freed each time,
// as the agent does when the user switches between programs.
#include <windows.h>
#include <gtest/gtest.h>

#include "CrossProcess_win.h"
#include "EngineHarness_win.h"
#include "TargetProcess_win.h"
#include "TargetProtocol.h"

namespace {

// One hook cycle of the agent in another process; false when a step failed.
bool HookCycle(HANDLE process, HWND window) {
  HMODULE engine = nullptr;
  if (!RemoteLoadLibrary(process, EnginePath().c_str(), &engine)) {
    return false;
  }
  RemoteAddress set = 0;
  RemoteAddress unset = 0;
  const HookParams params =
      MakeHookParams(window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
  uintptr_t previous = 0;
  uintptr_t restored = 0;
  const bool hooked = RemoteProcAddress(process, engine, "SetForWindow", &set) &&
                      RemoteProcAddress(process, engine, "UnsetForWindow", &unset) &&
                      CallInProcess(process, set, &params, sizeof params, &previous) &&
                      previous != 0 && CallInProcess(process, unset, nullptr, 0, &restored);
  return RemoteFreeLibrary(process, engine) && hooked;
}

// The handles the target holds, as it counts them itself: GetProcessHandleCount
// answers 0 under this Wine, and asking for the system's handle list was seen
// to hang this test on a loaded machine.
DWORD HandleCount(HWND target) {
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(target, kTargetCountHandles, 0, 0, SMTO_ABORTIFHUNG, 30000, &count)) {
    return 0;
  }
  return static_cast<DWORD>(count);
}

TEST(EngineLeaks, AHundredHookCyclesLeaveTheProgramsHandleCountFlat) {
  TargetProcess target;
  ASSERT_TRUE(target.Started());
  const DWORD before = HandleCount(target.Window());
  ASSERT_NE(0u, before);
  for (int cycle = 0; cycle < 100; ++cycle) {
    ASSERT_TRUE(HookCycle(target.Process(), target.Window())) << "cycle " << cycle;
  }
  const DWORD after = HandleCount(target.Window());
  RecordProperty("handles_before", static_cast<int>(before));
  RecordProperty("handles_after", static_cast<int>(after));
  EXPECT_LE(after, before + 5) << "before " << before << ", after " << after;
  HMODULE left = nullptr;
  EXPECT_TRUE(RemoteModuleHandle(target.Process(), EnginePath().c_str(), &left));
  EXPECT_EQ(nullptr, left);
}

}  // namespace
