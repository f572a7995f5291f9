// The engine's hook and its requests against a real second process: what
// each answers, and how each failure says where it failed.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EngineHarness_win.h"
#include "EngineHook_win.h"
#include "NavContract.h"
#include "TargetProcess_win.h"
#include "TargetProtocol.h"
#include "WineTestSupport_win.h"

namespace {

class EngineHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_target.Started());
    ASSERT_TRUE(m_engine.Load(EnginePath().c_str()));
  }
  HANDLE Process() { return m_target.Process(); }
  HWND Window() { return m_target.Window(); }

  // What the target answers a message, waiting as long as it takes.
  LRESULT Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(Window(), message, wParam, lParam, SMTO_ABORTIFHUNG, 30000, &result);
    return static_cast<LRESULT>(result);
  }
  RemoteStatus Request(uint32_t request, uint64_t* value = nullptr,
                       DWORD timeoutMs = kEngineRequestTimeoutMs) {
    return SendEngineRequest(Process(), Window(), request, &m_params, value, timeoutMs);
  }

  TargetProcess m_target;
  LocalEngine m_engine;
  HookParams m_params = MakeHookParams(
      m_target.Window(), MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
};

TEST_F(EngineHookTest, RequestsAnswerTheEnginesResults) {
  EngineHook hook;
  ASSERT_TRUE(hook.Set(m_engine, Process(), Window()));
  EXPECT_EQ(GetWindowThreadProcessId(Window(), nullptr), hook.thread());

  uint64_t previous = 0;
  ASSERT_TRUE(Request(kRequestUnset | kRequestSet, &previous));
  EXPECT_NE(0u, previous) << "SetForWindow's result, the program's procedure";
  EXPECT_EQ(1, Ask(kNavRotateMessage, kNavClockwise)) << "the engine takes the rotation";

  uint64_t restored = 0;
  ASSERT_TRUE(Request(kRequestUnset, &restored));
  EXPECT_NE(0u, restored) << "UnsetForWindow's result, the engine's procedure it replaced";
  EXPECT_EQ(0, Ask(kNavRotateMessage, kNavClockwise)) << "the program's own answer";
  uint64_t again = 1;
  ASSERT_TRUE(Request(kRequestUnset, &again));
  EXPECT_EQ(0u, again) << "nothing left to restore";
}

// An agent that ended without unhooking leaves the engine there with the
// window hooked; the next agent's first request unhooks it and hooks again.
TEST_F(EngineHookTest, AWindowLeftHookedIsTakenUpByTheNextHook) {
  EngineHook first;
  ASSERT_TRUE(first.Set(m_engine, Process(), Window()));
  uint64_t previous = 0;
  ASSERT_TRUE(Request(kRequestUnset | kRequestSet, &previous));
  first.Remove();
  EXPECT_EQ(1, Ask(kNavRotateMessage, kNavClockwise)) << "still hooked without the hook";

  EngineHook next;
  ASSERT_TRUE(next.Set(m_engine, Process(), Window()));
  uint64_t again = 0;
  ASSERT_TRUE(Request(kRequestUnset | kRequestSet, &again));
  EXPECT_EQ(previous, again) << "the program's own procedure, not the engine's";
  EXPECT_EQ(1, Ask(kNavRotateMessage, kNavClockwise));
  uint64_t restored = 0;
  ASSERT_TRUE(ReleaseEngine(Process(), Window(), &next, true, &restored));
  EXPECT_NE(0u, restored);
  EXPECT_EQ(0, Ask(kNavRotateMessage, kNavClockwise));
}

// Each failure says which step failed.
TEST_F(EngineHookTest, ReportsFailuresWithTheirStep) {
  struct Case {
    const char* what;
    RemoteStatus status;
    RemoteStep step;
  };
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  LocalEngine missing, noHookProcedure;
  EngineHook hook, onNoWindow;
  ASSERT_TRUE(hook.Set(m_engine, Process(), Window()));
  for (const Case& c : {
           Case{"engine file missing", missing.Load(L"C:\\no such folder\\Trundle.dll"),
                RemoteStep::LocalEngine},
           Case{"library without the hook procedure",
                noHookProcedure.Load((std::wstring(system) + L"\\mpr.dll").c_str()),
                RemoteStep::LocalEngine},
           Case{"hook without an engine", onNoWindow.Set(missing, Process(), Window()),
                RemoteStep::Start},
           Case{"hook on what is not a window",
                onNoWindow.Set(m_engine, Process(), reinterpret_cast<HWND>(0x5EED0)),
                RemoteStep::SetHook},
           Case{"set without a block",
                SendEngineRequest(Process(), Window(), kRequestSet, nullptr, nullptr),
                RemoteStep::Start},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RemoteOutcome::Failed, c.status.outcome) << RemoteOutcomeName(c.status.outcome);
    EXPECT_EQ(c.step, c.status.step) << RemoteStepName(c.status.step);
  }
  EXPECT_FALSE(onNoWindow);
  // Without the hook, the program's own procedure answers: the engine is not there.
  hook.Remove();
  RemoteStatus unhooked = Request(kRequestSet);
  EXPECT_EQ(RemoteOutcome::Failed, unhooked.outcome) << RemoteOutcomeName(unhooked.outcome);
  EXPECT_EQ(RemoteStep::Answer, unhooked.step) << RemoteStepName(unhooked.step);
  EXPECT_EQ(0, Ask(kNavRotateMessage, kNavClockwise)) << "nothing was hooked";
}

TEST_F(EngineHookTest, AWindowThatDoesNotAnswerInTimeTimesOutAndTheLateRequestRunsNothing) {
  EngineHook hook;
  ASSERT_TRUE(hook.Set(m_engine, Process(), Window()));
  // Sent without waiting, not posted: the window's thread takes sent messages
  // in turn and before any posted one, so a posted sleep could come after
  // the request.
  ASSERT_TRUE(SendNotifyMessageW(Window(), kTargetSleep, 1500, 0));
  RemoteStatus status = Request(kRequestUnset | kRequestSet, nullptr, 100);
  EXPECT_EQ(RemoteOutcome::TimedOut, status.outcome) << RemoteOutcomeName(status.outcome);
  EXPECT_EQ(RemoteStep::Wait, status.step) << RemoteStepName(status.step);
  // Let go: the hook goes before the program gets to the request.
  hook.Remove();
  EXPECT_EQ(0, Ask(kNavRotateMessage, kNavClockwise)) << "the late request hooked the window";
  // Afterwards it answers again.
  ASSERT_TRUE(hook.Set(m_engine, Process(), Window()));
  uint64_t previous = 0;
  EXPECT_TRUE(Request(kRequestUnset | kRequestSet, &previous));
  EXPECT_NE(0u, previous);
  EXPECT_TRUE(ReleaseEngine(Process(), Window(), &hook, true));
}

TEST_F(EngineHookTest, EndedProcessIsGone) {
  EngineHook hook;
  ASSERT_TRUE(hook.Set(m_engine, Process(), Window()));
  TerminateProcess(Process(), 3);
  WaitForSingleObject(Process(), 10000);
  RemoteStatus status = Request(kRequestUnset | kRequestSet);
  EXPECT_EQ(RemoteOutcome::ProcessGone, status.outcome) << RemoteOutcomeName(status.outcome);
  EngineHook late;
  status = late.Set(m_engine, Process(), Window());
  EXPECT_EQ(RemoteOutcome::ProcessGone, status.outcome) << RemoteOutcomeName(status.outcome);
}

}  // namespace
