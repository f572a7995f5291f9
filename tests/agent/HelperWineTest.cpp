// The helper for programs of the other kind, over its real channel: a
// program hooked and unhooked through it, the helper killed and started
// again, a stopped program that holds nothing up, and a helper that refuses
// a channel that is not its agent's. This build's helper is of its own kind,
// so here it hooks programs of the same kind; the 32-bit build's is tested
// with 32-bit programs the same way.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EngineRequest.h"
#include "HelperChannel_win.h"
#include "HelperLink_win.h"
#include "HookParams.h"
#include "Items.h"
#include "LinuxProcess_win.h"
#include "NavContract.h"
#include "Owners_win.h"
#include "TrundleNames.h"
#include "WineTestSupport_win.h"

namespace {

constexpr DWORD kRequestMs = 2000;

std::wstring HelperPath() { return HostPath(TRUNDLE_HELPER_PATH); }

// A program window of AgentTarget, started for the test.
struct Target {
  OwnedProcess process;
  HWND window = nullptr;

  bool Start(const wchar_t* title) {
    if (!process.Start(L"\"" + HostPath(TRUNDLE_TARGET_PATH) + L"\" \"" + title + L"\"")) {
      return false;
    }
    return WaitUntil(
        [&] { return (window = TopWindowOf(process.id(), L"AgentTarget")) != nullptr; },
        kStartTimeoutMs);
  }

  // Whether the engine answers a touch probe there (touches are on).
  bool Hooked() const {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, kNavTouchMessage, kNavTouchRelease, NavTouchLParam(35),
                               SMTO_ABORTIFHUNG, 1000, &answer) &&
           answer == 1;
  }
};

HelperRequest HookRequest(const Target& target, uint32_t flags) {
  HelperRequest request = MakeHelperRequest(HelperCall::Hook, target.process.id(), flags);
  request.params.window = HandleValueToField(reinterpret_cast<uintptr_t>(target.window));
  request.params.item = Item(u"", u"", RotationAction::LineVertical, TouchMode::AlwaysOn);
  return request;
}

class HelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_link.Start(HelperPath(), kRequestMs);
    ASSERT_TRUE(WaitUntil([&] { return m_link.Up(); }, kStartTimeoutMs)) << "the helper is not up";
  }

  RemoteStatus Call(const HelperRequest& request, HelperAnswer* answer = nullptr) {
    HelperAnswer ignored{};
    return m_link.Call(request, answer ? answer : &ignored);
  }

  HelperLink m_link;
};

TEST_F(HelperTest, HooksAndUnhooksAProgramAndItsLibraryGoes) {
  Target target;
  ASSERT_TRUE(target.Start(L"Through the helper"));
  HelperAnswer answer{};
  RemoteStatus hooked = Call(HookRequest(target, kHelperLoad), &answer);
  ASSERT_TRUE(hooked) << RemoteOutcomeName(hooked.outcome) << " at " << RemoteStepName(hooked.step)
                      << " error " << hooked.error;
  EXPECT_EQ(1u, answer.hooked);
  EXPECT_NE(0u, static_cast<uint64_t>(answer.module));
  EXPECT_TRUE(target.Hooked());
  EXPECT_TRUE(ModuleLoadedIn(target.process.id(), kHelperEngineFileNameW));

  // Again with the engine there: no load, an unhook first.
  ASSERT_TRUE(Call(HookRequest(target, kHelperUnhookFirst), &answer));
  EXPECT_EQ(1u, answer.hooked);
  EXPECT_TRUE(target.Hooked());

  ASSERT_TRUE(Call(MakeHelperRequest(HelperCall::Unhook, target.process.id(), kHelperRelease)));
  EXPECT_FALSE(target.Hooked());
  EXPECT_TRUE(WaitUntil([&] {
    return !ModuleLoadedIn(target.process.id(), kHelperEngineFileNameW);
  })) << "the engine stayed in the program";
  EXPECT_TRUE(target.process.Running());

  // Nothing held there any more.
  RemoteStatus status = Call(MakeHelperRequest(HelperCall::Unhook, target.process.id(), 0));
  EXPECT_EQ(RemoteOutcome::Failed, status.outcome);
  EXPECT_EQ(RemoteStep::Start, status.step);
}

// A helper that is killed is started again at once; meanwhile each request
// says it is not running, at once, and afterwards a program is hooked again.
TEST_F(HelperTest, AKilledHelperIsStartedAgainAndHooksTheNextProgram) {
  Target first, second;
  ASSERT_TRUE(first.Start(L"Before"));
  ASSERT_TRUE(second.Start(L"After"));
  ASSERT_TRUE(Call(HookRequest(first, kHelperLoad)));
  const DWORD killed = m_link.ProcessId();
  ASSERT_NE(0u, killed);
  {
    win32::UniqueHandle helper(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, killed));
    ASSERT_TRUE(helper);
    ASSERT_TRUE(TerminateProcess(helper.Get(), 9));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(helper.Get(), kEffectTimeoutMs));
  }
  RemoteStatus status = Call(HookRequest(second, kHelperLoad));
  if (!status.done()) {
    EXPECT_EQ(RemoteOutcome::Failed, status.outcome);
    EXPECT_EQ(RemoteStep::Helper, status.step);
  }
  ASSERT_TRUE(WaitUntil([&] { return m_link.Up() && m_link.ProcessId() != killed; }))
      << "not started again";
  HelperAnswer answer{};
  ASSERT_TRUE(Call(HookRequest(second, kHelperLoad), &answer));
  EXPECT_EQ(1u, answer.hooked);
  EXPECT_TRUE(second.Hooked());
}

// A program whose threads are all stopped answers nothing: its request
// times out within its deadline, and the next program is hooked at once.
TEST_F(HelperTest, AStoppedProgramHoldsNothingUp) {
  const std::wstring title = UniqueTitle(L"Stopped");
  Target stopping, next;
  ASSERT_TRUE(stopping.Start(title.c_str()));
  ASSERT_TRUE(next.Start(L"Next"));
  unsigned long pid = LinuxPidOf(std::string(title.begin(), title.end()));
  ASSERT_NE(0u, pid) << "no Linux process for the target";
  {
    StoppedLinuxProcess stopped(pid);
    ASSERT_TRUE(stopped.stopped());
    const ULONGLONG began = GetTickCount64();
    RemoteStatus status = Call(HookRequest(stopping, kHelperLoad));
    const ULONGLONG took = GetTickCount64() - began;
    EXPECT_EQ(RemoteOutcome::TimedOut, status.outcome);
    EXPECT_EQ(RemoteStep::Wait, status.step);
    EXPECT_LT(took, ULONGLONG{kRequestMs + kHelperAnswerSlackMs}) << "the helper was held up";
    EXPECT_TRUE(m_link.Up());

    HelperAnswer answer{};
    ASSERT_TRUE(Call(HookRequest(next, kHelperLoad), &answer));
    EXPECT_TRUE(next.Hooked());
  }
  // The stopped program, running again, finds nothing to run.
  EXPECT_TRUE(HoldsFor([&] { return !stopping.Hooked(); }, 500));
}

// Stopping the link ends the helper, which lets go of what it held.
TEST_F(HelperTest, StoppingTheLinkEndsTheHelperAndUnhooks) {
  Target target;
  ASSERT_TRUE(target.Start(L"Left"));
  ASSERT_TRUE(Call(HookRequest(target, kHelperLoad)));
  win32::UniqueHandle helper(OpenProcess(SYNCHRONIZE, FALSE, m_link.ProcessId()));
  ASSERT_TRUE(helper);
  m_link.Stop();
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(helper.Get(), kEffectTimeoutMs));
  EXPECT_FALSE(target.Hooked());
  EXPECT_TRUE(
      WaitUntil([&] { return !ModuleLoadedIn(target.process.id(), kHelperEngineFileNameW); }));
  EXPECT_TRUE(target.process.Running());
  EXPECT_EQ(RemoteStep::Helper, Call(HookRequest(target, kHelperLoad)).step);
}

// The helper serves only the agent that started it: a channel served by
// another process, or a command line of anything else, ends it at once.
TEST(HelperProgram, RefusesAChannelThatIsNotItsAgents) {
  const std::wstring name =
      std::wstring(kHelperPipePrefix) + L"test-" + std::to_wstring(GetCurrentProcessId());
  win32::UniqueFile pipe(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX,
                                          PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1, 4096, 4096,
                                          0, nullptr));
  ASSERT_TRUE(pipe);
  const struct {
    std::wstring arguments;
    long exitCode;
  } cases[] = {
      {name + L" " + std::to_wstring(GetCurrentProcessId() + 4), 4},
      {name, 2},
      {L"\\\\.\\pipe\\Other " + std::to_wstring(GetCurrentProcessId()), 2},
      {name + L" 12x", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.arguments.begin(), c.arguments.end()));
    OwnedProcess helper;
    ASSERT_TRUE(helper.Start(L"\"" + HelperPath() + L"\" " + c.arguments));
    EXPECT_EQ(c.exitCode, helper.Wait());
    DisconnectNamedPipe(pipe.Get());
  }
}

}  // namespace
