// The installed agent with 32-bit programs in front, reached through the
// 32-bit helper: Wine's 32-bit notepad and a 32-bit build of the test
// program, hooked, scrolled and touched as a 64-bit one is; the hook moving
// between programs of both kinds; what the agent leaves in a 32-bit program;
// a killed helper; a stopped 32-bit program.
#include "AgentFixture_win.h"
#include "AgentStatus.h"
#include "AgentStatusRead_win.h"
#include "LinuxProcess_win.h"
#include "TrundleNames.h"

namespace {

const std::wstring kNotepad32 = L"C:\\windows\\syswow64\\notepad.exe";

std::string StatusText() {
  AgentStatusRecord record{};
  return ReadAgentStatus(&record) == AgentStatusRead::Read ? FormatAgentStatus(record)
                                                           : std::string("(no status)");
}

bool Engine32LoadedIn(DWORD processId) { return ModuleLoadedIn(processId, kHelperEngineFileNameW); }

// The running helper's process id, 0 for none.
DWORD HelperProcessId() {
  DWORD found = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
       more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, kHelperFileNameW) == 0) found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

class Agent32Test : public AgentTest {
 protected:
  HWND StartNotepad32(OwnedProcess& notepad) {
    return StartNotepad(notepad, L"\"" + kNotepad32 + L"\"");
  }

  static bool Is32Bit(const OwnedProcess& process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.id());
    BOOL wow64 = FALSE;
    const bool is = handle && IsWow64Process(handle, &wow64) && wow64;
    if (handle) CloseHandle(handle);
    return is;
  }
};

// Each 32-bit program is hooked and armed within the deadline a 64-bit one
// has, scrolls by lines and moves its caret by touches, and the status names
// it as a 32-bit program.
TEST_F(Agent32Test, ThirtyTwoBitProgramsScrollAndMoveByTouches) {
  WriteSettings({Item(u"", u"", RotationAction::LineVertical, TouchMode::AlwaysOn, 30)});
  for (bool notepad : {true, false}) {
    SCOPED_TRACE(notepad ? "32-bit notepad" : "32-bit test program");
    OwnedProcess agent, program;
    StartAgent(agent);
    ASSERT_FALSE(HasFatalFailure());
    HWND window = notepad ? StartNotepad32(program)
                          : StartTarget(program, HostPath(TRUNDLE_TARGET32_PATH), L"Thirty-two");
    ASSERT_TRUE(window);
    ASSERT_TRUE(Is32Bit(program));
    ASSERT_TRUE(Front(window));
    ASSERT_TRUE(WaitArmed(window)) << Describe(window) << "\n" << StatusText();
    EXPECT_TRUE(Engine32LoadedIn(program.id()));
    EXPECT_FALSE(EngineLoadedIn(program.id()));
    EXPECT_NE(std::string::npos, StatusText().find(", 32-bit program, through the 32-bit helper\n"))
        << StatusText();

    const int top = FirstLine(window);
    EXPECT_EQ("ok 3", Turn(3));
    EXPECT_TRUE(WaitUntil([&] { return FirstLine(window) == top + 3; })) << FirstLine(window);
    EXPECT_EQ("ok -2", Turn(-2));
    EXPECT_TRUE(WaitUntil([&] { return FirstLine(window) == top + 1; })) << FirstLine(window);
    const int line = CaretLine(window);
    EXPECT_EQ("ok/ok", Touch(65));  // bottom: down arrow
    EXPECT_TRUE(WaitUntil([&] { return CaretLine(window) == line + 1; })) << CaretLine(window);
    Touch(26);  // top: up arrow
    EXPECT_TRUE(WaitUntil([&] { return CaretLine(window) == line; })) << CaretLine(window);
  }
}

// Back and forth between a 64-bit and a 32-bit notepad: each time only the
// one in front moves, and the engine of its kind is in it.
TEST_F(Agent32Test, TheHookMovesBetweenA64AndA32BitProgram) {
  OwnedProcess agent, wide, narrow;
  StartAgent(agent);
  HWND pad64 = StartNotepad(wide);
  HWND pad32 = StartNotepad32(narrow);
  ASSERT_TRUE(pad64 && pad32);
  int lines64 = 0, lines32 = 0;
  for (int round = 0; round < 3; ++round) {
    for (bool thirtyTwo : {false, true}) {
      SCOPED_TRACE(std::string(thirtyTwo ? "32-bit" : "64-bit") + " round " +
                   std::to_string(round));
      HWND front = thirtyTwo ? pad32 : pad64;
      ASSERT_TRUE(Front(front));
      ASSERT_TRUE(WaitArmed(front) && WaitHooked(front)) << Describe(front) << "\n" << StatusText();
      Turn(2);
      (thirtyTwo ? lines32 : lines64) += 2;
      EXPECT_TRUE(WaitUntil([&] { return FirstLine(front) == (thirtyTwo ? lines32 : lines64); }));
      EXPECT_EQ(lines64, FirstLine(pad64));
      EXPECT_EQ(lines32, FirstLine(pad32));
      EXPECT_TRUE(thirtyTwo ? Engine32LoadedIn(narrow.id()) : EngineLoadedIn(wide.id()));
    }
  }
}

// The agent's exit, and an unhook when another program comes to the front,
// leave the 32-bit program running with no Trundle library in it.
TEST_F(Agent32Test, ExitAndUnhookLeaveTheProgramRunningAndClean) {
  for (bool exits : {true, false}) {
    SCOPED_TRACE(exits ? "the agent exits" : "another program in front");
    OwnedProcess agent, narrow, other;
    StartAgent(agent);
    HWND pad32 = StartNotepad32(narrow);
    ASSERT_TRUE(pad32);
    ASSERT_TRUE(Front(pad32));
    ASSERT_TRUE(WaitArmed(pad32)) << Describe(pad32) << "\n" << StatusText();
    ASSERT_TRUE(Engine32LoadedIn(narrow.id()));
    if (exits) {
      HANDLE exit = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
      ASSERT_NE(nullptr, exit);
      SetEvent(exit);
      CloseHandle(exit);
      EXPECT_EQ(0, agent.Wait());
      EXPECT_TRUE(WaitUntil([] { return HelperProcessId() == 0; })) << "the helper stayed";
    } else {
      HWND pad64 = StartNotepad(other);
      ASSERT_TRUE(pad64 && Front(pad64));
      ASSERT_TRUE(WaitArmed(pad64));
    }
    EXPECT_TRUE(WaitUntil([&] { return !Engine32LoadedIn(narrow.id()); }))
        << "the engine stayed in the 32-bit notepad";
    EXPECT_TRUE(narrow.Running());
    EXPECT_FALSE(HandlesRotation(pad32));
  }
}

// A killed agent takes its helper with it: nothing it started stays behind
// (a helper left over used to keep the install folder's program in use).
TEST_F(Agent32Test, AKilledAgentTakesItsHelperWithIt) {
  OwnedProcess agent;
  StartAgent(agent);
  DWORD helper = 0;
  ASSERT_TRUE(WaitUntil([&] { return (helper = HelperProcessId()) != 0; }));
  agent.Terminate();
  EXPECT_TRUE(WaitUntil([] { return HelperProcessId() == 0; })) << "the helper stayed";
}

// An agent killed while it is still starting its helper leaves no helper
// behind either: one killed inside its CreateProcess used to leave the helper
// suspended for ever, its program in use and the caller's output held open.
TEST_F(Agent32Test, AnAgentKilledWhileItStartsItsHelperLeavesNone) {
  // Kills at moments spread over the helper's start, which runs on while
  // the agent is already serving.
  for (DWORD killAfterMs : {0, 30, 60, 90, 120, 180, 240, 360}) {
    SCOPED_TRACE(killAfterMs);
    OwnedProcess agent;
    StartAgent(agent);
    ASSERT_FALSE(HasFatalFailure());
    // The helper's command line names its agent's channel.
    const std::string token = "TrundleHelper32-" + std::to_string(agent.id()) + "-";
    // The moment of the kill, not a wait for an effect.
    Sleep(killAfterMs);
    agent.Terminate();
    EXPECT_TRUE(WaitUntil([&] { return LinuxPidOf(token) == 0; })) << "the helper stayed";
  }
}

// A killed helper is started again. While it cannot be (its program is not
// there), a 32-bit program in front is left alone and the status says why;
// once it is back, the next 32-bit program in front is hooked.
TEST_F(Agent32Test, AKilledHelperIsStartedAgainAndMeanwhileTheStatusSaysWhy) {
  const std::wstring helper = kInstallDir + L"\\" + kHelperFileNameW;
  const std::wstring aside = helper + L".aside";
  OwnedProcess agent, first, second, wide;
  StartAgent(agent);
  DWORD running = 0;
  ASSERT_TRUE(WaitUntil([&] { return (running = HelperProcessId()) != 0; }));
  HWND pad64 = StartNotepad(wide);
  ASSERT_TRUE(pad64 && Front(pad64) && WaitArmed(pad64));

  // Out of the agent's reach, then killed.
  ASSERT_TRUE(MoveFileExW(helper.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, running);
  ASSERT_NE(nullptr, process);
  TerminateProcess(process, 9);
  WaitForSingleObject(process, kEffectTimeoutMs);
  CloseHandle(process);

  HWND pad32 = StartNotepad32(first);
  ASSERT_TRUE(pad32 && Front(pad32));
  EXPECT_TRUE(WaitUntil([] {
    return StatusText().find(
               "last failure: 32-bit program: the 32-bit helper is not running, window ") !=
           std::string::npos;
  })) << StatusText();
  const std::string log = ReadFileBytes(UserLogFile()).value_or("");
  EXPECT_NE(std::string::npos,
            log.find(": not hooked: 32-bit program: the 32-bit helper is not running"))
      << log;
  EXPECT_FALSE(Engine32LoadedIn(first.id()));
  // Left alone while it stays in front: one failure, not one a tick.
  AgentStatusRecord before{}, after{};
  ASSERT_EQ(AgentStatusRead::Read, ReadAgentStatus(&before));
  EXPECT_TRUE(HoldsFor(
      [&] {
        return ReadAgentStatus(&after) == AgentStatusRead::Read &&
               after.failures == before.failures;
      },
      1500));

  ASSERT_TRUE(MoveFileExW(aside.c_str(), helper.c_str(), MOVEFILE_REPLACE_EXISTING));
  ASSERT_TRUE(WaitUntil([&] { return HelperProcessId() != 0; }, kStartTimeoutMs))
      << "not started again";
  HWND next = StartTarget(second, HostPath(TRUNDLE_TARGET32_PATH), L"After the helper");
  ASSERT_TRUE(next && Front(next));
  EXPECT_TRUE(WaitArmed(next) && WaitHooked(next)) << Describe(next) << "\n" << StatusText();
  EXPECT_TRUE(agent.Running());
}

// A hooked 32-bit program that is stopped (SIGSTOP) holds up neither the
// helper nor the agent: the programs in front next, of either kind, are
// hooked within a few seconds.
TEST_F(Agent32Test, AStopped32BitProgramHoldsNothingUp) {
  OwnedProcess agent, stopping, wide, narrow;
  StartAgent(agent);
  const std::wstring title = UniqueTitle(L"Stopped32");
  HWND stuck = StartTarget(stopping, HostPath(TRUNDLE_TARGET32_PATH), title);
  HWND pad64 = StartNotepad(wide);
  HWND next32 = StartTarget(narrow, HostPath(TRUNDLE_TARGET32_PATH), L"Next32");
  ASSERT_TRUE(stuck && pad64 && next32);
  ASSERT_TRUE(Front(stuck));
  ASSERT_TRUE(WaitArmed(stuck)) << Describe(stuck);
  unsigned long pid = LinuxPidOf(std::string(title.begin(), title.end()));
  ASSERT_NE(0u, pid) << "no Linux process for the target";
  StoppedLinuxProcess stopped(pid);
  ASSERT_TRUE(stopped.stopped());

  ASSERT_TRUE(Front(pad64));
  EXPECT_TRUE(WaitArmed(pad64, 5000)) << Describe(pad64);
  EXPECT_TRUE(AgentResponsive());
  ASSERT_TRUE(Front(next32));
  EXPECT_TRUE(WaitArmed(next32, 5000) && WaitHooked(next32)) << Describe(next32);
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(next32) == 2; }));
}

}  // namespace
