// Faults around the installed agent: targets that vanish or do not answer,
// and the agent itself killed and started again. Nothing may hang, and the
// next program in front is hooked.
#include "AgentFixture_win.h"
#include "LinuxProcess_win.h"
#include "NoticeStorm_win.h"
#include "TrundleNames.h"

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
  ASSERT_NO_FATAL_FAILURE(ExpectHookedAgainAndScrolled(pad, 2));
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
  ASSERT_NO_FATAL_FAILURE(ExpectHookedAgainAndScrolled(pad, 3));
  EXPECT_TRUE(AgentResponsive());
}

TEST_F(AgentTest, AgentKilledAndStartedAgain) {
  OwnedProcess agent, notepad, target;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  agent.Terminate();
  ASSERT_TRUE(
      WaitUntil([] { return FindWindowW(kAgentWindowClassW, kAgentWindowTitleW) == nullptr; }));

  StartAgent(agent);
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad)) << Describe(pad);
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; }));
  EXPECT_TRUE(HoldsFor([&] { return FirstLine(pad) == 2; }, 300)) << "each step scrolls once";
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
  EXPECT_TRUE(WaitUntil([&] {
    if (GetForegroundWindow() != stuck) SetForegroundWindow(stuck);
    return !AgentResponsive();
  })) << "the call was never tried";
  ASSERT_TRUE(WaitUntil(AgentResponsive));
  ULONGLONG end = GetTickCount64() + 1500;
  while (GetTickCount64() < end) ASSERT_TRUE(AgentResponsive());
  EXPECT_NE(reinterpret_cast<uintptr_t>(stuck), ReadSensor().window);
  // The sensor may have notepad registered again before its new hook has
  // taken: notepad is hooked again only once the engine answers.
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad) && WaitHooked(pad)) << Describe(pad);
  int line = FirstLine(pad);
  EXPECT_EQ("ok 2", Turn(2));
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == line + 2; }))
      << line << " then " << FirstLine(pad) << "; " << Describe(pad) << "; engine there "
      << EngineLoadedIn(notepad.id()) << ", handles a rotation " << HandlesRotation(pad);
  EXPECT_TRUE(AgentResponsive());
}

// A hooked program whose process is stopped (SIGSTOP: none of its threads
// runs) answers no cross-process call at all. The agent gives up on it within
// its bound and goes on: the next program in front is hooked, a reload takes
// effect and the exit event ends it, each within a few seconds.
TEST_F(AgentTest, StoppedTargetHoldsNothingUp) {
  enum class Next { OtherProgramInFront, Reload, Exit };
  for (Next next : {Next::OtherProgramInFront, Next::Reload, Next::Exit}) {
    SCOPED_TRACE(next == Next::OtherProgramInFront ? "other program in front"
                 : next == Next::Reload            ? "reload"
                                                   : "exit");
    // The stopped program scrolls by lines; the other one by lines too, except
    // in the reload case, where only the reloaded items hook it.
    ItemRecord stoppedItem =
        Item(u"agenttarget", u"", RotationAction::LineVertical, TouchMode::AlwaysOff);
    SetPatternText(stoppedItem.windowPattern, u"Stopped-");
    WriteSettings(
        {stoppedItem, next == Next::Reload
                          ? Item(u"", u"", RotationAction::Ignore, TouchMode::AlwaysOff)
                          : Item(u"", u"", RotationAction::LineVertical, TouchMode::AlwaysOff)});
    OwnedProcess agent, stopping, other;
    StartAgent(agent);
    const std::wstring title = UniqueTitle(L"Stopped");
    HWND stuck = StartTarget(stopping, HostPath(TRUNDLE_TARGET_PATH), title);
    HWND next2 = StartTarget(other, HostPath(TRUNDLE_TARGET_PATH), L"Next");
    ASSERT_TRUE(stuck && next2);
    ASSERT_TRUE(Front(stuck));
    ASSERT_TRUE(WaitArmed(stuck)) << Describe(stuck);
    unsigned long pid = LinuxPidOf(std::string(title.begin(), title.end()));
    ASSERT_NE(0u, pid) << "no Linux process for the target";
    StoppedLinuxProcess stopped(pid);
    ASSERT_TRUE(stopped.stopped());

    ULONGLONG start = GetTickCount64();
    auto seconds = [&] { return (GetTickCount64() - start) / 1000.0; };
    switch (next) {
      case Next::OtherProgramInFront:
        EXPECT_TRUE(WaitArmed(next2, 5000)) << Describe(next2) << " after " << seconds() << " s";
        EXPECT_TRUE(AgentResponsive());
        Turn(2);
        EXPECT_TRUE(WaitUntil([&] { return FirstLine(next2) == 2; }));
        break;
      case Next::Reload: {
        WriteSettings(
            {Item(u"agenttarget", u"", RotationAction::PageVertical, TouchMode::AlwaysOff)});
        HANDLE settings = OpenEventW(EVENT_MODIFY_STATE, FALSE, kSettingsEventNameW);
        ASSERT_NE(nullptr, settings);
        SetEvent(settings);
        CloseHandle(settings);
        // Only the reloaded items hook the other program.
        EXPECT_TRUE(WaitArmed(next2, 5000)) << Describe(next2) << " after " << seconds() << " s";
        Turn(1);
        EXPECT_TRUE(WaitUntil([&] { return FirstLine(next2) > 5; }))
            << "a page is more than five lines";
        break;
      }
      case Next::Exit: {
        HANDLE exit = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
        ASSERT_NE(nullptr, exit);
        SetEvent(exit);
        CloseHandle(exit);
        EXPECT_EQ(0, agent.Wait(6000)) << "the agent did not end in time";
        break;
      }
    }
  }
}

// A hook that fails after the hooked program was let go takes the sensor off
// it: the wheel's requests are answered "off", not "ok" for a window that
// nothing scrolls. Here the program that comes to the front again is
// stopped, so the call into it does not answer; notepad, let go for it, is
// hooked again when it is back in front.
TEST_F(AgentTest, AFailedHookDisarmsTheSensor) {
  WriteSettings({Item(u"", u"", RotationAction::LineVertical, TouchMode::AlwaysOn)});
  OwnedProcess agent, notepad, stopping;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  const std::wstring title = UniqueTitle(L"Stopped");
  HWND stuck = StartTarget(stopping, HostPath(TRUNDLE_TARGET_PATH), title);
  ASSERT_TRUE(pad && stuck);
  // Stopped while in front, it stays its thread's active window, so that it
  // can be brought to the front again while stopped.
  ASSERT_TRUE(Front(stuck) && WaitArmed(stuck)) << Describe(stuck);
  unsigned long pid = LinuxPidOf(std::string(title.begin(), title.end()));
  ASSERT_NE(0u, pid) << "no Linux process for the target";
  {
    StoppedLinuxProcess stopped(pid);
    ASSERT_TRUE(stopped.stopped());
    // The unhook in the stopped program does not answer; notepad is hooked.
    ASSERT_TRUE(Front(pad) && WaitArmed(pad) && WaitHooked(pad)) << Describe(pad);
    EXPECT_TRUE(WaitUntil([&] {
      if (GetForegroundWindow() != stuck) SetForegroundWindow(stuck);
      return GetForegroundWindow() == stuck && ReadSensor().window == 0;
    })) << "the sensor stayed armed: "
        << Describe(stuck);
    EXPECT_EQ("off", Turn(2));
    EXPECT_EQ(0, FirstLine(pad));
  }
  ASSERT_NO_FATAL_FAILURE(ExpectHookedAgainAndScrolled(pad, 2));
}

void SignalNamedEvent(const wchar_t* name) {
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
  ASSERT_NE(nullptr, event) << "no event";
  SetEvent(event);
  CloseHandle(event);
}

// Any process may post the engine's notice to the agent's window. A storm of
// them while an excluded window is in front holds up neither the exit
// request nor a reload: each is obeyed within a few seconds while the storm
// goes on, and the window that the reload no longer excludes is hooked.
TEST_F(AgentTest, NoticeStormHoldsUpNeitherExitNorReload) {
  // Far more than the agent looked at in a second when it looked at each.
  constexpr unsigned long long kStormNotices = 100000;
  for (bool exit : {true, false}) {
    SCOPED_TRACE(exit ? "exit" : "reload");
    WriteSettings({Item(u"", u"", RotationAction::LineVertical, TouchMode::AlwaysOff)});
    WriteExclusions("explorer.exe\nagenttarget\n");
    OwnedProcess agent, target;
    StartAgent(agent);
    HWND excluded = StartTarget(target, HostPath(TRUNDLE_TARGET_PATH), L"Excluded");
    ASSERT_TRUE(excluded && Front(excluded));
    NoticeStorm storm(FindWindowW(kAgentWindowClassW, kAgentWindowTitleW));
    ASSERT_TRUE(storm.started());
    // Each notice is a call to the Wine server: on a loaded two-core machine
    // the storm was seen to post fewer than 5,000 a second.
    ASSERT_TRUE(WaitUntil([&] { return storm.posted() >= kStormNotices; }, kStartTimeoutMs))
        << storm.posted() << " notices posted";
    ULONGLONG start = GetTickCount64();
    auto seconds = [&] { return (GetTickCount64() - start) / 1000.0; };
    if (exit) {
      ASSERT_NO_FATAL_FAILURE(SignalNamedEvent(kExitEventNameW));
      EXPECT_EQ(0, agent.Wait(5000)) << "the agent did not end in time";
    } else {
      WriteExclusions("explorer.exe\n");
      ASSERT_NO_FATAL_FAILURE(SignalNamedEvent(kSettingsEventNameW));
      EXPECT_TRUE(WaitArmed(excluded, 5000))
          << Describe(excluded) << " after " << seconds() << " s";
      EXPECT_TRUE(storm.raging());
    }
    EXPECT_LT(seconds(), 6.0) << storm.posted() << " notices posted";
  }
}

}  // namespace
