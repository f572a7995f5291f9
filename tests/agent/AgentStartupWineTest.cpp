// Start-up of the installed agent: a second start, and the three failures
// that end it with a message.
#include "AgentFixture_win.h"
#include "TrundleNames.h"

namespace {

const wchar_t kAlreadyRunning[] =
    L"Trundle v0.6\nWheel scrolling for programs that know nothing of it\n"
    L"Turn to scroll, touch for the arrow keys and Enter\n\nTrundle is already running!\nWould you "
    L"like to exit?";

TEST_F(AgentTest, SecondStartAnsweredNoLeavesTheFirstRunning) {
  OwnedProcess agent, notepad, second;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);

  ASSERT_TRUE(second.Start(L"\"" + kAgentExe + L"\"", kInstallDir.c_str()));
  AnswerBox(second, kAlreadyRunning, IDNO);
  EXPECT_EQ(0, second.Wait());
  EXPECT_TRUE(agent.Running());
  // The box belonged to another process, so the running agent may have
  // hooked it while it was in front; with notepad back it works on.
  ASSERT_NO_FATAL_FAILURE(ExpectHookedAgainAndScrolled(pad, 2));
}

TEST_F(AgentTest, SecondStartAnsweredYesEndsTheFirst) {
  OwnedProcess agent, notepad, second;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  ASSERT_TRUE(EngineLoadedIn(notepad.id()));

  ASSERT_TRUE(second.Start(L"\"" + kAgentExe + L"\"", kInstallDir.c_str()));
  AnswerBox(second, kAlreadyRunning, IDYES);
  EXPECT_EQ(0, second.Wait());
  EXPECT_EQ(0, agent.Wait());
  // The running agent unhooked and unloaded the engine on its way out.
  EXPECT_FALSE(EngineLoadedIn(notepad.id()));
  Turn(1);  // nobody answers any more
  EXPECT_FALSE(ReadSensor().answered);
}

TEST_F(AgentTest, MissingEngineShowsItsMessageAndEndsWithZero) {
  ASSERT_TRUE(DeleteFileW((kInstallDir + L"\\TrundleAgent.dll").c_str()));
  OwnedProcess agent;
  ASSERT_TRUE(agent.Start(L"\"" + kAgentExe + L"\"", kInstallDir.c_str()));
  AnswerBox(agent, L"Cannot find required file!\nDirarev Trundle will now quit", IDOK);
  EXPECT_EQ(0, agent.Wait());
  // The configuration was loaded before: the user's settings file came from
  // the template.
  EXPECT_EQ(ReadFileBytes(WidePath(InstalledPaths().templateFile())),
            ReadFileBytes(UserSettingsFile()));
}

TEST_F(AgentTest, MissingOrIncompleteSensorLibraryShowsItsMessage) {
  for (bool incomplete : {false, true}) {
    SCOPED_TRACE(incomplete ? "without HTCNavSetMode" : "missing");
    DeleteFileW((kInstallDir + L"\\HTCAPI.dll").c_str());
    if (incomplete) Install(HostPath(TRUNDLE_HTCAPI_NOSETMODE_PATH), L"HTCAPI.dll");
    OwnedProcess agent;
    ASSERT_TRUE(agent.Start(L"\"" + kAgentExe + L"\"", kInstallDir.c_str()));
    AnswerBox(agent, L"Unable to load HTC API DLL\nTrundle will now quit!", IDOK);
    EXPECT_EQ(0, agent.Wait());
    EXPECT_EQ(nullptr, FindWindowW(kAgentWindowClassW, kAgentWindowTitleW));
  }
}

// Prepends a folder to this process's PATH, which the programs it starts
// inherit, for as long as it lives.
class PathWith {
 public:
  explicit PathWith(const std::wstring& folder) {
    wchar_t old[32768];
    DWORD n = GetEnvironmentVariableW(L"PATH", old, 32768);
    m_had = n > 0 && n < 32768;
    if (m_had) m_old = old;
    SetEnvironmentVariableW(L"PATH", (folder + L";" + m_old).c_str());
  }
  ~PathWith() { SetEnvironmentVariableW(L"PATH", m_had ? m_old.c_str() : nullptr); }
  PathWith(const PathWith&) = delete;
  PathWith& operator=(const PathWith&) = delete;

 private:
  std::wstring m_old;
  bool m_had = false;
};

TEST_F(AgentTest, SensorLibraryIsTakenOnlyFromTheAgentsFolder) {
  const std::wstring startFolder = L"C:\\trundle start folder";
  const std::wstring pathFolder = L"C:\\trundle path folder";
  const std::wstring emptyFolder = L"C:\\trundle empty folder";
  for (const std::wstring& folder : {startFolder, pathFolder, emptyFolder}) {
    CreateDirectoryW(folder.c_str(), nullptr);
  }
  for (const std::wstring& folder : {startFolder, pathFolder}) {
    const std::wstring decoy = folder + L"\\HTCAPI.dll";
    ASSERT_TRUE(WaitUntil([&] {
      return CopyFileW(HostPath(TRUNDLE_HTCAPI_DECOY_PATH).c_str(), decoy.c_str(), FALSE) != FALSE;
    }));
  }
  PathWith path(pathFolder);
  struct Case {
    const char* name;
    bool besideAgent;  // the real library lies beside the agent
    const std::wstring& startIn;
  };
  const Case cases[] = {
      {"beside the agent, decoys in the start folder and on the PATH", true, startFolder},
      {"missing beside the agent, a decoy in the start folder", false, startFolder},
      {"missing beside the agent, a decoy on the PATH", false, emptyFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::wstring& folder : {startFolder, pathFolder}) {
      DeleteFileW((folder + L"\\HTCAPI.dll.loaded").c_str());
    }
    if (c.besideAgent) {
      Install(HostPath(TRUNDLE_HTCAPI_PATH), L"HTCAPI.dll");
    } else {
      ASSERT_TRUE(WaitUntil([] {
        return DeleteFileW((kInstallDir + L"\\HTCAPI.dll").c_str()) ||
               GetLastError() == ERROR_FILE_NOT_FOUND;
      }));
    }
    OwnedProcess agent;
    ASSERT_TRUE(agent.Start(L"\"" + kAgentExe + L"\"", c.startIn.c_str()));
    if (c.besideAgent) {
      // The real library serves the sensor's channel; the agent runs.
      EXPECT_TRUE(WaitUntil([] { return ReadSensor().answered; }, 10000));
      HANDLE exit = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
      ASSERT_NE(nullptr, exit);
      SetEvent(exit);
      CloseHandle(exit);
    } else {
      AnswerBox(agent, L"Unable to load HTC API DLL\nTrundle will now quit!", IDOK);
    }
    EXPECT_EQ(0, agent.Wait());
    for (const std::wstring& folder : {startFolder, pathFolder}) {
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES,
                GetFileAttributesW((folder + L"\\HTCAPI.dll.loaded").c_str()))
          << "the decoy in " << std::string(folder.begin(), folder.end()) << " was loaded";
    }
  }
}

// Starting the agent never takes the front from the program there (its
// window is never shown), and the program keeps its focus.
TEST_F(AgentTest, StartsNeverMoveTheForegroundWindow) {
  OwnedProcess target;
  HWND window = StartTarget(target, HostPath(TRUNDLE_TARGET_PATH), L"InFront");
  ASSERT_TRUE(window && Front(window) && WaitFocused(window));
  for (int start = 1; start <= 8; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    OwnedProcess agent;
    ASSERT_TRUE(agent.Start(L"\"" + kAgentExe + L"\"", kInstallDir.c_str()));
    HWND moved = nullptr;
    bool shown = false;
    // Until the agent has hooked the program in front: it has run its
    // whole start-up and its first ticks.
    EXPECT_TRUE(WaitUntil(
        [&] {
          HWND front = GetForegroundWindow();
          if (front != window && !moved) moved = front;
          HWND hidden = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
          if (hidden && IsWindowVisible(hidden)) shown = true;
          SensorStatus sensor = ReadSensor();
          return hidden && sensor.window == reinterpret_cast<uintptr_t>(window);
        },
        15000))
        << Describe(window);
    EXPECT_EQ(nullptr, moved) << "the front moved to " << moved;
    EXPECT_FALSE(shown) << "the agent's window was shown";
    EXPECT_EQ(window, GetForegroundWindow());
    EXPECT_TRUE(HasFocusInside(window));

    HANDLE exit = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
    ASSERT_NE(nullptr, exit);
    SetEvent(exit);
    CloseHandle(exit);
    EXPECT_EQ(0, agent.Wait(15000));
    EXPECT_EQ(window, GetForegroundWindow());
    if (HasFailure()) break;
  }
}

}  // namespace
