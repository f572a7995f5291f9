// The engine leaves a program as it found it: hooking and unhooking a
// window of another program, with the hook set and removed each time, as
// the agent does when the user switches between programs.
#include <windows.h>
#include <gtest/gtest.h>

#include "EngineHarness_win.h"
#include "EngineHook_win.h"
#include "HookCycle_win.h"
#include "TargetProcess_win.h"
#include "TargetProtocol.h"
#include "WineTestSupport_win.h"

namespace {

// What the target answers about itself, or 0.
LRESULT AskTarget(HWND target, UINT message) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(target, message, 0, 0, SMTO_ABORTIFHUNG, 30000, &answer)) return 0;
  return static_cast<LRESULT>(answer);
}

TEST(EngineLeaks, AHundredHookCyclesLeaveTheProgramsHandleCountFlat) {
  TargetProcess target;
  ASSERT_TRUE(target.Started());
  LocalEngine engine;
  ASSERT_TRUE(engine.Load(EnginePath().c_str()));
  // The handles the target holds, as it counts them itself:
  // GetProcessHandleCount answers 0 under this Wine, and asking for the
  // system's handle list was seen to hang this test on a loaded machine.
  const LRESULT before = AskTarget(target.Window(), kTargetCountHandles);
  ASSERT_NE(0, before);
  for (int cycle = 0; cycle < 100; ++cycle) {
    ASSERT_TRUE(HookCycle(engine, target.Process(), target.Window())) << "cycle " << cycle;
  }
  const LRESULT after = AskTarget(target.Window(), kTargetCountHandles);
  RecordProperty("handles_before", static_cast<int>(before));
  RecordProperty("handles_after", static_cast<int>(after));
  EXPECT_LE(after, before + 5) << "before " << before << ", after " << after;
  EXPECT_TRUE(WaitUntil([&] {
    return !ModuleLoadedIn(GetProcessId(target.Process()), L"Trundle.dll");
  })) << "the engine stayed in the program";
}

}  // namespace
