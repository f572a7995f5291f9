// Hooking a window of another program and unhooking it starts no thread in
// that program and leaves no memory there: the program counts the threads
// that start in it, however briefly they live, and its committed private
// memory. A thread started there from outside, and a page written there,
// show that the counts see them.
#include <windows.h>
#include <gtest/gtest.h>

#include "EngineHarness_win.h"
#include "EngineHook_win.h"
#include "HookCycle_win.h"
#include "RemoteThread_win.h"
#include "TargetProcess_win.h"
#include "TargetProtocol.h"

namespace {

struct Footprint {
  LRESULT threadsStarted = -1;
  LRESULT threadsRunning = -1;
  LRESULT privateBytes = -1;
};

LRESULT AskTarget(HWND target, UINT message, WPARAM wParam = 0) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(target, message, wParam, 0, SMTO_ABORTIFHUNG, 30000, &answer)) {
    return -1;
  }
  return static_cast<LRESULT>(answer);
}

Footprint FootprintOf(HWND target) {
  return {AskTarget(target, kTargetCountThreads, 0), AskTarget(target, kTargetCountThreads, 1),
          AskTarget(target, kTargetPrivateBytes)};
}

TEST(EngineFootprint, AHookAndAnUnhookStartNoThreadAndLeaveNoMemoryInTheProgram) {
  TargetProcess target;
  ASSERT_TRUE(target.Started());
  HWND window = target.Window();
  LocalEngine engine;
  ASSERT_TRUE(engine.Load(EnginePath().c_str()));
  // The first move loads the engine there: the loader's own records are
  // the library's, made once.
  ASSERT_TRUE(HookCycle(engine, target.Process(), window));

  const Footprint before = FootprintOf(window);
  ASSERT_GE(before.threadsStarted, 0);
  ASSERT_GT(before.threadsRunning, 0);
  ASSERT_GT(before.privateBytes, 0);
  for (int move = 0; move < 10; ++move) {
    ASSERT_TRUE(HookCycle(engine, target.Process(), window)) << "move " << move;
  }
  const Footprint after = FootprintOf(window);
  EXPECT_EQ(before.threadsStarted, after.threadsStarted) << "threads started there";
  EXPECT_EQ(before.threadsRunning, after.threadsRunning) << "threads running there";
  EXPECT_EQ(before.privateBytes, after.privateBytes) << "committed private bytes there";

  // The counts see a thread started there from outside, which ends at once,
  // and a page written there.
  ASSERT_TRUE(RemoteThreadLoadLibrary(target.Process(), L"kernel32.dll"));
  EXPECT_EQ(after.threadsStarted + 1, FootprintOf(window).threadsStarted);
  const char page[4096] = "written from outside";
  void* written = VirtualAllocEx(target.Process(), nullptr, sizeof page, MEM_COMMIT | MEM_RESERVE,
                                 PAGE_READWRITE);
  ASSERT_NE(nullptr, written);
  ASSERT_TRUE(WriteProcessMemory(target.Process(), written, page, sizeof page, nullptr));
  EXPECT_GE(FootprintOf(window).privateBytes, after.privateBytes + 4096);
}

}  // namespace
