// The installed agent explains itself: its decision log beside it and the
// status block that navctl prints, with real programs in front.
#include <algorithm>

#include "AgentFixture_win.h"
#include "AgentStatus.h"
#include "DebugOutputListener_win.h"
#include "ObjectSecurity_win.h"
#include "TrundleNames.h"

namespace {

const std::wstring kLog = UserLogFile();
const std::wstring kOldLog = kLog + L".1";

std::string Hex(HWND window) {
  char text[32];
  snprintf(text, sizeof text, "0x%llX",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return text;
}

// The line of text that holds all the pieces, or empty.
std::string LineWith(const std::string& text, std::initializer_list<std::string> pieces) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    bool all = true;
    for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
    if (all) return line;
    start = end + 1;
  }
  return std::string();
}

// The end of a long text, for a failure message.
std::string Tail(const std::string& text) {
  return text.size() > 2000 ? "..." + text.substr(text.size() - 2000) : text;
}

// The count in a line "N lines were lost", or 0.
uint64_t LostCount(const std::string& line) {
  const size_t at = line.find(' ', line.find(' ') + 1);  // after the time
  return at == std::string::npos ? 0 : strtoull(line.c_str() + at + 1, nullptr, 10);
}

// The installed agent as a Linux shell starts it, with a bound on the size
// of the files it writes (which a full disk would set); ended with the test.
class AgentWithFileSizeLimit {
 public:
  AgentWithFileSizeLimit() = default;
  AgentWithFileSizeLimit(const AgentWithFileSizeLimit&) = delete;
  AgentWithFileSizeLimit& operator=(const AgentWithFileSizeLimit&) = delete;
  ~AgentWithFileSizeLimit() {
    if (!m_process) return;
    TerminateProcess(m_process.Get(), 1);
    WaitForSingleObject(m_process.Get(), 5000);
  }

  // Starts it and waits until it is up; false when it did not come up.
  bool Start(unsigned long bytes) {
    // A write past the bound fails instead of ending the process.
    std::wstring line = L"/bin/sh -c \"trap '' XFSZ; exec /usr/bin/prlimit --fsize=" +
                        std::to_wstring(bytes) + L" /usr/lib/wine/wine64 '" + kAgentExe + L"'\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        kInstallDir.c_str(), &si, &pi))
      return false;
    // A Linux program's handle cannot be waited on: the agent is found by
    // its window.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    HWND hidden = nullptr;
    if (!WaitUntil(
            [&] {
              hidden = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
              return hidden && ReadSensor().answered;
            },
            kStartTimeoutMs))
      return false;
    GetWindowThreadProcessId(hidden, &m_id);
    m_process.Reset(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, m_id));
    return static_cast<bool>(m_process);
  }

  DWORD id() const { return m_id; }

 private:
  win32::UniqueHandle m_process;
  DWORD m_id = 0;
};

class AgentReportTest : public AgentTest {
 protected:
  void SetUp() override {
    AgentTest::SetUp();
    RemoveDirectoryW(kLog.c_str());
    DeleteFileW(kLog.c_str());
    DeleteFileW(kOldLog.c_str());
  }
  void TearDown() override {
    RemoveDirectoryW(kLog.c_str());
    AgentTest::TearDown();
  }

  // navctl status as a script runs it: its exit code and output.
  static std::pair<long, std::string> NavctlStatus() {
    OwnedProcess navctl;
    if (!navctl.Start(L"\"" + HostPath(TRUNDLE_NAVCTL_PATH) + L"\" status", nullptr, true))
      return {-1, ""};
    long code = navctl.Wait();
    std::string out = navctl.ReadOutput();
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return {code, out};
  }

  // Waits until navctl's status holds a line with all the pieces.
  static std::string WaitStatusLine(std::initializer_list<std::string> pieces, HWND front) {
    std::string line, out;
    WaitUntil([&] {
      if (front && GetForegroundWindow() != front) SetForegroundWindow(front);
      out = NavctlStatus().second;
      line = LineWith(out, pieces);
      return !line.empty();
    });
    EXPECT_FALSE(line.empty()) << out;
    return line;
  }

  static void Reload() {
    HANDLE settings = OpenEventW(EVENT_MODIFY_STATE, FALSE, kSettingsEventNameW);
    ASSERT_NE(nullptr, settings);
    SetEvent(settings);
    CloseHandle(settings);
  }

  static std::string WaitLogLine(std::initializer_list<std::string> pieces) {
    std::string line, text;
    WaitUntil([&] {
      text = ReadFileBytes(kLog).value_or("");
      line = LineWith(text, pieces);
      return !line.empty();
    });
    EXPECT_FALSE(line.empty()) << Tail(text);
    return line;
  }
};

TEST_F(AgentReportTest, LogNamesTheProgramItHookedAndTheReloadAndTheExit) {
  OwnedProcess agent, notepad;
  StartAgent(agent);
  WaitLogLine({"start: process " + std::to_string(agent.id())});
  HWND pad = StartNotepad(notepad);
  ASSERT_TRUE(pad && Front(pad) && WaitArmed(pad));
  // The template's notepad row.
  std::string hooked = WaitLogLine({"window " + Hex(pad), " notepad.exe ", ": hooked"});
  EXPECT_NE(std::string::npos, hooked.find("process \"notepad\"")) << hooked;
  EXPECT_NE(std::string::npos, hooked.find("rotation line-vertical")) << hooked;
  EXPECT_NE(std::string::npos, hooked.find(" title \"")) << hooked;

  WriteSettings({Item(u"agenttarget", u"", RotationAction::PageVertical, TouchMode::AlwaysOff)});
  HANDLE settings = OpenEventW(EVENT_MODIFY_STATE, FALSE, kSettingsEventNameW);
  ASSERT_NE(nullptr, settings);
  SetEvent(settings);
  CloseHandle(settings);
  WaitLogLine({"reload: 2 items, 1 exclusions"});  // the default row is added
  // Hooked again, now by the catch-all.
  std::string again = WaitLogLine({"window " + Hex(pad), "row 2 (catch-all", ": hooked"});
  EXPECT_NE(std::string::npos, again.find("[row 1: process pattern not in the process name]"))
      << again;

  HANDLE exitEvent = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
  ASSERT_NE(nullptr, exitEvent);
  SetEvent(exitEvent);
  CloseHandle(exitEvent);
  EXPECT_EQ(0, agent.Wait(15000));
  const std::string log = ReadFileBytes(kLog).value_or("");
  EXPECT_NE("", LineWith(log, {"exit: 2 hooks"})) << log;
  // Nothing failed on the way, so nothing was traced.
  EXPECT_EQ("", LineWith(log, {" trace: "})) << log;
}

// With thousands of rows before the governing one, a line names the first
// few and counts the rest: it stays short, and the log holds many decisions.
TEST_F(AgentReportTest, ALineStaysShortBehindThousandsOfRows) {
  std::vector<ItemRecord> items(
      3000, Item(u"nosuchprogram", u"", RotationAction::LineVertical, TouchMode::AlwaysOn));
  items.push_back(Item(u"notepad", u"", RotationAction::LineVertical, TouchMode::AlwaysOn));
  WriteSettings(items);
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  const std::string line = WaitLogLine({"window " + Hex(pad), ": hooked"});
  EXPECT_LT(line.size(), 2048u) << line.substr(0, 2048);
  EXPECT_NE(std::string::npos, line.find(": row 3001 (process \"notepad\"")) << line;
  EXPECT_NE(std::string::npos,
            line.find(": hooked [row 1: process pattern not in the process name; row 2: "))
      << line;
  EXPECT_NE(std::string::npos,
            line.find("; and 2992 more rows: 2992 process pattern not in the process name]"))
      << line;
}

TEST_F(AgentReportTest, NavctlStatusNamesTheWindowInFrontAndItsRule) {
  WriteExclusions("explorer.exe\n# never these\nquietly\n");
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring quiet = std::wstring(temp) + L"quietly.exe";
  ASSERT_TRUE(CopyFileW(HostPath(TRUNDLE_TARGET_PATH).c_str(), quiet.c_str(), FALSE));
  OwnedProcess agent, notepad, excluded;
  // Notepad first: the block names the title that the agent saw when it
  // looked at the window, and notepad names its file only once it is loaded.
  HWND pad = StartNotepad(notepad);
  StartAgent(agent);
  ASSERT_TRUE(pad && Front(pad) && WaitArmed(pad));

  auto [code, out] = NavctlStatus();
  EXPECT_EQ(0, code) << out;
  // The sensor's line first, as before.
  EXPECT_EQ(0u, out.find("window " + Hex(pad) + " modes 4 5 opens ")) << out;
  wchar_t title[260];
  GetWindowTextW(pad, title, 260);
  std::string title8(title, title + lstrlenW(title));
  WaitStatusLine({"front: window " + Hex(pad), "process " + std::to_string(notepad.id()),
                  " notepad.exe ", "title \"" + title8 + "\""},
                 pad);
  EXPECT_NE("", WaitStatusLine({"rule: row ", "process \"notepad\""}, pad));
  EXPECT_NE("", WaitStatusLine({"hooked: window " + Hex(pad), "modes armed: 4 5"}, pad));
  EXPECT_NE("", WaitStatusLine({"agent: running"}, pad));
  // The user's files the agent uses.
  const auto narrow = [](const std::wstring& path) {
    return std::string(path.begin(), path.end());
  };
  EXPECT_NE("", WaitStatusLine({"settings file: " + narrow(UserSettingsFile())}, pad));
  EXPECT_NE("", WaitStatusLine({"exclusion file: " + narrow(UserExclusionFile())}, pad));
  EXPECT_NE("", WaitStatusLine({"log: " + narrow(kLog)}, pad));

  HWND other = StartTarget(excluded, quiet, L"Excluded one");
  ASSERT_TRUE(other && Front(other));
  WaitStatusLine({"front: window " + Hex(other), " quietly.exe ", "\"Excluded one\""}, other);
  WaitStatusLine({"rule: excluded by no_process.txt line 3"}, other);
  WaitStatusLine({"hooked: window " + Hex(pad)}, other);
  WaitStatusLine({"counts: 1 hooks, 0 unhooks"}, other);
}

TEST_F(AgentReportTest, StatusBlockIsTheUsersOnlyAndReadOnlyToOthers) {
  OwnedProcess agent;
  StartAgent(agent);
  HANDLE mapping = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    return (mapping = OpenFileMappingW(FILE_MAP_READ | READ_CONTROL, FALSE,
                                       L"TrundleAgent_Status")) != nullptr;
  }));
  ACCESS_MASK allowed = 0;
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyThisUserAllowed(mapping, &allowed));
  EXPECT_EQ(0u, allowed & SECTION_MAP_WRITE) << "readers may not write";
  SetLastError(0xdeadbeef);
  EXPECT_EQ(nullptr, OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"TrundleAgent_Status"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

// A platform call that fails in the agent is traced to the debugger output
// and to its log: here the status block's mapping, whose name another
// program holds as an event. The agent runs on without the block.
TEST_F(AgentReportTest, AFailingPlatformCallIsTracedToTheLogAndTheDebuggerOutput) {
  DebugOutputListener debugger;
  ASSERT_TRUE(debugger.ok()) << "no debugger-output buffer: " << GetLastError();
  win32::UniqueHandle squatter(CreateEventW(nullptr, TRUE, FALSE, L"TrundleAgent_Status"));
  ASSERT_TRUE(squatter) << GetLastError();
  // The error that the agent's call meets, as this process meets it.
  SetLastError(0xdeadbeef);
  HANDLE probe = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                    L"TrundleAgent_Status");
  const DWORD error = GetLastError();
  ASSERT_EQ(nullptr, probe) << "the name should be taken";
  char code[32];
  snprintf(code, sizeof code, "error %lu (0x%08lX)", error, error);
  const std::string trace =
      std::string("CreateFileMappingW failed: ") + code + " at StatusMemory_win.cpp:";

  OwnedProcess agent;
  StartAgent(agent);
  EXPECT_TRUE(debugger.WaitFor(agent.id(), "Trundle: " + trace, kEffectTimeoutMs))
      << "the agent is process " << agent.id() << "; the debugger output was:\n"
      << debugger.Seen();
  const std::string logged = WaitLogLine({" trace: " + trace});
  EXPECT_EQ(0u, logged.find("20")) << "a line of the log begins with its time: " << logged;
  EXPECT_NE("", WaitLogLine({"start: process " + std::to_string(agent.id())}));
  EXPECT_TRUE(agent.Running());
}

// A program that makes the status block before the agent starts, with
// numbers of its own: the agent says in its log that the name is taken, and
// navctl does not show those numbers as the agent's.
TEST_F(AgentReportTest, AStatusBlockMadeBeforeTheAgentIsNotShownAsTheAgents) {
  win32::UniqueHandle squatter(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                  sizeof(AgentStatusBlock),
                                                  L"TrundleAgent_Status"));
  ASSERT_TRUE(squatter) << GetLastError();
  auto* block = static_cast<AgentStatusBlock*>(
      MapViewOfFile(squatter.Get(), FILE_MAP_WRITE, 0, 0, sizeof(AgentStatusBlock)));
  ASSERT_NE(nullptr, block);
  AgentStatusRecord forged{};
  forged.runState = static_cast<uint32_t>(AgentRunState::Running);
  forged.hooks = 0xFFFFFFFFu;
  forged.agentProcessId = GetCurrentProcessId();
  const char16_t title[] = {0xFFFF, 0};
  SetStatusText(forged.title, title);
  PublishStatus(*block, forged);

  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  EXPECT_NE("", WaitLogLine({" trace: ", "\"TrundleAgent_Status\"", "no status"}));
  auto [code, out] = NavctlStatus();
  EXPECT_EQ(0, code) << out;
  EXPECT_EQ(0u, out.find("window " + Hex(pad))) << "the sensor's line as before: " << out;
  EXPECT_NE(std::string::npos, out.find("\nagent: the status block is not the agent's\n")) << out;
  EXPECT_EQ(std::string::npos, out.find("4294967295")) << out;
  EXPECT_EQ(std::string::npos, out.find("counts:")) << out;
  UnmapViewOfFile(block);
}

TEST_F(AgentReportTest, ALogThatCannotBeWrittenNeverStopsTheAgent) {
  ASSERT_TRUE(CreateDirectoryW(kLog.c_str(), nullptr)) << "a folder where the log would go";
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; }));
  WaitStatusLine({"hooked: window " + Hex(pad)}, pad);
  EXPECT_TRUE(agent.Running());

  // Once the log can be made, its first line tells what was lost: the start
  // line and notepad's at least.
  ASSERT_TRUE(RemoveDirectoryW(kLog.c_str()));
  const std::string lost = WaitLogLine({" lines were lost"});
  EXPECT_GE(LostCount(lost), 2u) << lost;
  const std::string text = ReadFileBytes(kLog).value_or("");
  EXPECT_EQ(0u, text.find(lost)) << text;
  EXPECT_EQ("", LineWith(text, {"start: process "})) << text;
  Reload();
  WaitLogLine({"reload: "});
}

// A viewer that holds the log open without sharing its deletion keeps it
// from being moved aside: the log grows on to 2 MB, then loses lines, and is
// moved aside once the viewer lets go, its first line telling what was lost.
TEST_F(AgentReportTest, ALogThatCannotBeMovedAsideGrowsOnToTwoMegabytesThenLosesLines) {
  const struct {
    const char* what;
    size_t oldBytes;
    bool startKept;
  } cases[] = {
      {"past the rotation size", 1024 * 1024 - 20, true},
      {"at the bound", 2 * 1024 * 1024 - 20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileW(kLog.c_str());
    DeleteFileW(kOldLog.c_str());
    const std::string old = std::string(c.oldBytes - 1, 'o') + "\n";
    WriteFile8(kLog, old.data(), old.size());
    win32::UniqueFile viewer(CreateFileW(kLog.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(viewer) << GetLastError();
    DebugOutputListener debugger;
    ASSERT_TRUE(debugger.ok());
    OwnedProcess agent;
    StartAgent(agent);
    const std::string start = "start: process " + std::to_string(agent.id());
    ASSERT_TRUE(debugger.WaitFor(agent.id(), "Trundle: MoveFileExW failed: ", kEffectTimeoutMs))
        << debugger.Seen();
    if (c.startKept) {
      WaitLogLine({start});
    } else {
      const std::string text = ReadFileBytes(kLog).value_or("");
      EXPECT_TRUE(text == old) << "nothing past the bound: " << Tail(text);
    }
    EXPECT_FALSE(ReadFileBytes(kOldLog)) << "not moved aside";

    viewer.Reset();
    if (c.startKept) Reload();  // a line to write, which moves the log aside first
    const std::string now = WaitLogLine({c.startKept ? "reload: " : " lost"});
    const std::string moved = ReadFileBytes(kOldLog).value_or("");
    EXPECT_EQ(0u, moved.find(old)) << "moved aside whole: " << Tail(moved);
    EXPECT_EQ(c.startKept, !LineWith(moved, {start}).empty()) << Tail(moved);
    const std::string text = ReadFileBytes(kLog).value_or("");
    if (c.startKept) {
      EXPECT_EQ(0u, text.find("20")) << "starts with a line of its own: " << text.substr(0, 80);
      EXPECT_EQ(std::string::npos, text.find("oooo")) << text.substr(0, 80);
    } else {
      EXPECT_EQ(0u, text.find(now)) << text;
      EXPECT_GE(LostCount(now), 1u) << now;
      EXPECT_EQ("", LineWith(text, {start})) << text;
    }
    agent.Terminate();
  }
}

// A full disk, as a bound on the size of the files the agent writes: the
// start line does not fit and nothing of it stays; once there is room the
// first line tells what was lost.
TEST_F(AgentReportTest, AFullDiskLosesWholeLinesAndSaysHowManyOnceThereIsRoom) {
  constexpr unsigned long kLimit = 32768;
  const std::string old = std::string(kLimit - 31, 'o') + "\n";  // room for 30 bytes
  WriteFile8(kLog, old.data(), old.size());
  const std::wstring full = kLog + L".full";
  DeleteFileW(full.c_str());
  DebugOutputListener debugger;
  ASSERT_TRUE(debugger.ok());
  AgentWithFileSizeLimit agent;
  ASSERT_TRUE(agent.Start(kLimit)) << "the agent did not come up";
  ASSERT_TRUE(debugger.WaitFor(agent.id(), "Trundle: WriteFile failed: ", kEffectTimeoutMs))
      << debugger.Seen();
  // The failure is traced as the write stops short, before the part of the
  // line that went out is cut off again.
  std::string text;
  EXPECT_TRUE(WaitUntil([&] {
    text = ReadFileBytes(kLog).value_or("");
    return text == old;
  })) << "no part of a line: "
      << Tail(text);

  // Room again: the full log moved aside, which the agent allows.
  ASSERT_TRUE(MoveFileExW(kLog.c_str(), full.c_str(), 0)) << GetLastError();
  const std::string lost = WaitLogLine({" lost"});
  EXPECT_GE(LostCount(lost), 1u) << lost;
  EXPECT_EQ(0u, ReadFileBytes(kLog).value_or("").find(lost));
  text = ReadFileBytes(full).value_or("");
  EXPECT_TRUE(text == old) << "no part of a line: " << Tail(text);
  Reload();
  WaitLogLine({"reload: "});
  DeleteFileW(full.c_str());
}

TEST_F(AgentReportTest, AFullLogIsMovedAsideBeforeItPassesOneMegabyte) {
  std::string old(1024 * 1024 - 20, 'o');
  old += "\n";
  WriteFile8(kLog, old.data(), old.size());
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  WaitLogLine({"window " + Hex(pad), ": hooked"});
  EXPECT_EQ(old, ReadFileBytes(kOldLog).value_or(""));
  std::string now = ReadFileBytes(kLog).value_or("");
  EXPECT_EQ(0u, now.find("20")) << "starts with a line of its own: " << now.substr(0, 80);
  EXPECT_LT(now.size(), 1024u * 1024u);
}

}  // namespace
