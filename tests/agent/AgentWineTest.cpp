// The installed agent end to end under Wine: real notepad and test programs
// in front, the wheel turned and touched through the sensor's channel.
#include <cmath>

#include "AgentFixture_win.h"
#include "AgentStatus.h"
#include "AgentStatusRead_win.h"
#include "TrundleNames.h"

namespace {

TEST_F(AgentTest, NotepadScrollsByLinesAndTouchesMoveItsCaret) {
  OwnedProcess agent, notepad;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  ASSERT_NE(nullptr, pad);
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad)) << "notepad was not hooked";
  EXPECT_TRUE(EngineLoadedIn(notepad.id()));

  // The template's notepad item: lines, sides as arrow keys, repeat 30.
  ASSERT_EQ(0, FirstLine(pad));
  EXPECT_EQ("ok 3", Turn(3));
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 3; })) << FirstLine(pad);
  EXPECT_EQ("ok -2", Turn(-2));
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 1; })) << FirstLine(pad);

  ASSERT_EQ(0, CaretLine(pad));
  EXPECT_EQ("ok/ok", Touch(65));  // bottom: down arrow
  EXPECT_TRUE(WaitUntil([&] { return CaretLine(pad) == 1; })) << CaretLine(pad);
  int offset = CaretOffset(pad);
  Touch(46);  // right side: right arrow
  EXPECT_TRUE(WaitUntil([&] { return CaretOffset(pad) == offset + 1; })) << CaretOffset(pad);
  Touch(26);  // top: up arrow
  EXPECT_TRUE(WaitUntil([&] { return CaretLine(pad) == 0; })) << CaretLine(pad);
}

TEST_F(AgentTest, PagesAndChosenKeysFollowTheItem) {
  ItemRecord keys = Item(u"notepad", u"", RotationAction::Keypress, TouchMode::AlwaysOff);
  keys.cwKeyCode = VK_DOWN;
  keys.cwKeyData = 0x01500001;
  keys.ccwKeyCode = VK_UP;
  keys.ccwKeyData = 0x01480001;
  WriteSettings(
      {Item(u"agenttarget", u"", RotationAction::PageVertical, TouchMode::AlwaysOff), keys});
  OwnedProcess agent, notepad, target;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  HWND other = StartTarget(target, HostPath(TRUNDLE_TARGET_PATH), L"Pages");
  ASSERT_TRUE(pad && other);

  ASSERT_TRUE(Front(other));
  ASSERT_TRUE(WaitArmed(other));
  Turn(1);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(other) > 5; })) << "a page is more than five lines";
  int page = FirstLine(other);
  Turn(1);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(other) == 2 * page; })) << FirstLine(other);

  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad));
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return CaretLine(pad) == 2; })) << CaretLine(pad);
  Turn(-1);
  EXPECT_TRUE(WaitUntil([&] { return CaretLine(pad) == 1; })) << CaretLine(pad);
}

TEST_F(AgentTest, HookFollowsTheProgramInFront) {
  WriteSettings({Item(u"agenttarget", u"", RotationAction::Ignore, TouchMode::AlwaysOff),
                 Item(u"", u"", RotationAction::LineVertical, TouchMode::AlwaysOff)});
  OwnedProcess agent, notepad, notepad2, quiet;
  StartAgent(agent);
  HWND pad = StartNotepad(notepad);
  HWND pad2 = StartNotepad(notepad2);
  HWND calm = StartTarget(quiet, HostPath(TRUNDLE_TARGET_PATH), L"Quiet");
  ASSERT_TRUE(pad && pad2 && calm);

  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad));
  unsigned opens = ReadSensor().opens;

  // A program whose item does nothing: the hook stays on notepad, and
  // coming back takes no new hook and no new arm.
  ASSERT_TRUE(Front(calm));
  // A few ticks with it in front.
  EXPECT_TRUE(
      HoldsFor([&] { return ReadSensor().window == reinterpret_cast<uintptr_t>(pad); }, 1200))
      << Describe(pad) << "\n"
      << ReadFileBytes(UserLogFile()).value_or("(no log)");
  EXPECT_TRUE(EngineLoadedIn(notepad.id()));
  ASSERT_TRUE(Front(pad));
  EXPECT_TRUE(HoldsFor([&] { return ReadSensor().opens == opens; }, 1200));
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; }));

  // Another notepad process: the engine moves there.
  ASSERT_TRUE(Front(pad2));
  ASSERT_TRUE(WaitArmed(pad2));
  EXPECT_TRUE(WaitUntil([&] { return !EngineLoadedIn(notepad.id()); }))
      << "not unloaded from the old target";
  EXPECT_TRUE(EngineLoadedIn(notepad2.id()));
  Turn(4);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad2) == 4; }));
  EXPECT_EQ(2, FirstLine(pad));

  // And back again.
  ASSERT_TRUE(Front(pad));
  ASSERT_TRUE(WaitArmed(pad)) << Describe(pad) << "\n"
                              << ReadFileBytes(UserLogFile()).value_or("(no log)");
  EXPECT_TRUE(EngineLoadedIn(notepad.id()));
  Turn(1);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 3; }));
}

// A window whose row asks for nothing stays in front: the agent does not
// look into its process again on every tick, yet a new title that another
// row takes is hooked within the usual deadline, and so is a window that a
// reload gives a row with something to do.
TEST_F(AgentTest, AWindowThatChangesNothingIsHookedOnceItsTitleOrTheRulesTakeIt) {
  WriteSettings({Item(u"agenttarget", u"Quiet", RotationAction::Ignore, TouchMode::AlwaysOff),
                 Item(u"agenttarget", u"", RotationAction::LineVertical, TouchMode::AlwaysOff)});
  OwnedProcess agent, first, second;
  StartAgent(agent);
  HWND calm = StartTarget(first, HostPath(TRUNDLE_TARGET_PATH), L"Quiet one");
  HWND still = StartTarget(second, HostPath(TRUNDLE_TARGET_PATH), L"Quiet two");
  ASSERT_TRUE(calm && still);
  const auto sensorOn = [](HWND window) {
    return ReadSensor().window == reinterpret_cast<uintptr_t>(window);
  };

  ASSERT_TRUE(Front(calm));
  EXPECT_TRUE(HoldsFor([&] { return !sensorOn(calm); }, 1200)) << "hooked while quiet";
  ASSERT_TRUE(SetWindowTextW(calm, L"Loud one"));
  ASSERT_TRUE(WaitArmed(calm)) << Describe(calm) << "\n"
                               << ReadFileBytes(UserLogFile()).value_or("(no log)");

  ASSERT_TRUE(Front(still));
  EXPECT_TRUE(HoldsFor([&] { return sensorOn(calm); }, 1200)) << "the hook left the loud one";
  WriteSettings({Item(u"agenttarget", u"", RotationAction::LineVertical, TouchMode::AlwaysOff)});
  HANDLE settings = OpenEventW(EVENT_MODIFY_STATE, FALSE, kSettingsEventNameW);
  ASSERT_NE(nullptr, settings);
  SetEvent(settings);
  CloseHandle(settings);
  EXPECT_TRUE(WaitArmed(still)) << Describe(still) << "\n"
                                << ReadFileBytes(UserLogFile()).value_or("(no log)");
}

TEST_F(AgentTest, SavedSettingsTakeEffectAfterTheSignal) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  Turn(1);
  ASSERT_TRUE(WaitUntil([&] { return FirstLine(pad) == 1; }));
  unsigned opens = ReadSensor().opens;

  WriteSettings({Item(u"notepad", u"", RotationAction::PageVertical, TouchMode::AlwaysOff)});
  HANDLE settings = OpenEventW(EVENT_MODIFY_STATE, FALSE, kSettingsEventNameW);
  ASSERT_NE(nullptr, settings);
  SetEvent(settings);
  CloseHandle(settings);
  // Hooked again after the reload (which unhooked it first); the sensor's
  // count alone may also have moved for an arm from before the reload.
  AgentStatusRecord status{};
  ASSERT_TRUE(WaitUntil([&] {
    return ReadAgentStatus(&status) == AgentStatusRead::Read && status.reloads == 1 &&
           status.hookedWindow == reinterpret_cast<uintptr_t>(pad);
  })) << "not hooked again after the reload";
  EXPECT_GT(ReadSensor().opens, opens) << "not armed again after the reload";
  Turn(1);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) > 6; })) << FirstLine(pad);
}

TEST_F(AgentTest, RewrittenExclusionFileExcludesWithinFiveTicks) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  ASSERT_TRUE(EngineLoadedIn(notepad.id()));

  WriteExclusions("explorer.exe\n# notepad is left alone now\nnotepad\n");
  // Five ticks, then the reload unhooks and unloads; the next tick finds it excluded.
  EXPECT_TRUE(WaitUntil([&] { return !EngineLoadedIn(notepad.id()); }, 6000));
  int line = FirstLine(pad);
  Turn(3);
  EXPECT_TRUE(HoldsFor([&] { return FirstLine(pad) == line; }, 600));
  EXPECT_FALSE(EngineLoadedIn(notepad.id()));
}

TEST_F(AgentTest, ShellIsRearmedForRotationOnEveryFifthTick) {
  // A program named manila.exe stands for the phone's shell.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring manila = std::wstring(temp) + L"manila.exe";
  ASSERT_TRUE(CopyFileW(HostPath(TRUNDLE_TARGET_PATH).c_str(), manila.c_str(), FALSE));
  OwnedProcess agent, shell;
  StartAgent(agent);
  HWND today = StartTarget(shell, manila, L"Today");
  ASSERT_TRUE(today && Front(today));
  ASSERT_TRUE(WaitArmed(today));
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (GetForegroundWindow() != today) SetForegroundWindow(today);
        return ReadSensor().modes == " 4";
      },
      4000))
      << "not re-armed";
  EXPECT_EQ(reinterpret_cast<uintptr_t>(today), ReadSensor().window);
}

TEST_F(AgentTest, OnScreenWheelTurnsAndTouchesWithoutTakingTheFront) {
  PointerGuard pointer;
  OwnedProcess agent, notepad, wheel;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  ASSERT_TRUE(wheel.Start(L"\"" + HostPath(TRUNDLE_WHEEL_PATH) + L"\""));
  HWND ring = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    return (ring = FindWindowW(L"TrundleNavWheel", nullptr)) != nullptr && IsWindowVisible(ring);
  }));
  RECT r;
  GetWindowRect(ring, &r);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, radius = 42;

  // A drag clockwise around the ring from the left side over the top to the
  // right side: half a turn.
  Mouse(cx - radius, cy);
  Mouse(cx - radius, cy, MOUSEEVENTF_LEFTDOWN);
  for (int degrees = 10; degrees <= 180; degrees += 10) {
    double a = 3.14159265358979 * degrees / 180;
    Mouse(cx - static_cast<int>(radius * cos(a)), cy - static_cast<int>(radius * sin(a)));
  }
  Mouse(cx + radius, cy, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) >= 6; })) << FirstLine(pad);
  EXPECT_EQ(pad, GetForegroundWindow()) << "the wheel took the front";

  // Pressing and holding on the bottom touches it there: the caret moves
  // down while the button is held.
  int line = CaretLine(pad);
  Mouse(cx, cy + radius);
  Mouse(cx, cy + radius, MOUSEEVENTF_LEFTDOWN);
  EXPECT_TRUE(WaitUntil([&] { return CaretLine(pad) == line + 1; })) << CaretLine(pad);
  Mouse(cx, cy + radius, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(pad, GetForegroundWindow());
}

}  // namespace
