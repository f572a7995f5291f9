// Start-up of the installed agent: a second start, and the three failures
// that end it with a message.
#include "AgentFixture_win.h"

namespace {

const wchar_t kAlreadyRunning[] =
    L"Trundle v0.6\nWheel scrolling for programs that know nothing of it\n"
    L"Turn to scroll, touch for the arrow keys and Enter\n\nTrundle is already running!\nWould you like to exit?";

TEST_F(AgentTest, SecondStartAnsweredNoLeavesTheFirstRunning) {
  OwnedProcess agent, notepad, second;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  ASSERT_TRUE(pad && Front(pad) && WaitArmed(pad));

  ASSERT_TRUE(second.Start(L"\"" + kAgentExe + L"\"", kInstallDir.c_str()));
  AnswerBox(second, kAlreadyRunning, IDNO);
  EXPECT_EQ(0, second.Wait());
  EXPECT_TRUE(agent.Running());
  // The box belonged to another process, so the running agent may have
  // hooked it while it was in front; with notepad back it works on.
  ASSERT_TRUE(WaitArmed(pad)) << Describe(pad);
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; }));
}

TEST_F(AgentTest, SecondStartAnsweredYesEndsTheFirst) {
  OwnedProcess agent, notepad, second;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  ASSERT_TRUE(pad && Front(pad) && WaitArmed(pad));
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
  // The configuration was loaded before: the settings file came from the template.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((kInstallDir + L"\\settings.dss").c_str()));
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
    EXPECT_EQ(nullptr, FindWindowW(L"TRUNDLE", L"Trundle"));
  }
}

}  // namespace
