// Trundle.dll loaded into the test program, hooking real windows. The
// windows stay hidden, so nothing has the focus and the engine posts to the
// hooked window.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "EngineExports.h"
#include "EngineHarness_win.h"
#include "MessageSequence_win.h"
#include "NavContract.h"

namespace {

// The lParam of a key-up message: repeat count 1, with bits 30 and 31 set for a key that was down
// and is being released.
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);

LPARAM At(unsigned position) { return NavTouchLParam(position); }

// Each test gets its own loaded engine and one hidden recorder window. Hook and Unhook wrap the
// library's two functions and track in m_hooked whether TearDown still has to unhook.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, m_engine.module);
    ASSERT_NE(nullptr, m_engine.setForWindow);
    ASSERT_NE(nullptr, m_engine.unsetForWindow);
    m_window = CreateRecorder();
    ASSERT_NE(nullptr, m_window);
    // Drops whatever is in the shared record, including leftovers of an earlier test, so that
    // expected sequences start from nothing.
    TakeRecorded();
  }
  // The unhook comes before the window is destroyed, and m_engine frees the library only after
  // TearDown, when the fixture itself is destroyed. A window still hooked at that point would
  // point into a library being unloaded.
  void TearDown() override {
    if (m_hooked) {
      m_engine.unsetForWindow();
    }
    DestroyWindow(m_window);
  }

  LONG_PTR Hook(HWND window, const ItemRecord& item) {
    const HookParams params = MakeHookParams(window, item);
    const LONG_PTR previous = m_engine.setForWindow(&params);
    // The flag is kept when a later hook is refused: after one success and one refusal there is
    // still a hook to remove.
    m_hooked = m_hooked || previous != 0;
    return previous;
  }
  LONG Unhook() {
    // Cleared whatever the result, so TearDown does not unhook a second time.
    m_hooked = false;
    return m_engine.unsetForWindow();
  }
  LONG_PTR CurrentProcedure(HWND window) { return GetWindowLongPtrW(window, GWLP_WNDPROC); }

  EngineLibrary m_engine;
  HWND m_window = nullptr;
  bool m_hooked = false;
};

TEST_F(EngineTest, ExportsItsOperationsByNameAndOrdinal) {
  EXPECT_EQ(reinterpret_cast<FARPROC>(m_engine.setForWindow),
            GetProcAddress(m_engine.module, MAKEINTRESOURCEA(kEngineSetOrdinal)));
  EXPECT_EQ(reinterpret_cast<FARPROC>(m_engine.unsetForWindow),
            GetProcAddress(m_engine.module, MAKEINTRESOURCEA(kEngineUnsetOrdinal)));
}

TEST_F(EngineTest, SetForWindowRefusesWhatIsNotAWindow) {
  HWND gone = CreateRecorder();
  DestroyWindow(gone);
  const ItemRecord item = MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30);
  // Three kinds of bad handle: null, one that was valid until its window was destroyed, and a
  // made-up value.
  for (HWND notAWindow : {static_cast<HWND>(nullptr), gone, reinterpret_cast<HWND>(0x5EED0)}) {
    EXPECT_EQ(0, Hook(notAWindow, item)) << notAWindow;
  }
  // Nothing was installed: the sensor's messages still reach the window.
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, kNavRotateMessage, kNavClockwise, 0));
  EXPECT_EQ(0, Unhook());
}

TEST_F(EngineTest, SetForWindowReplacesTheProcedureWithOneInTheLibrary) {
  const LONG_PTR original = CurrentProcedure(m_window);
  // The hook returns the procedure it replaced, which has to be the one read from the window just
  // before.
  EXPECT_EQ(original, Hook(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOff)));
  const LONG_PTR installed = CurrentProcedure(m_window);
  EXPECT_NE(original, installed);
  HMODULE owner = nullptr;
  // Finds the module that contains the installed procedure's address. The flag for an unchanged
  // reference count matters: without it this query would keep the library loaded after the test.
  ASSERT_TRUE(GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(installed), &owner));
  EXPECT_EQ(m_engine.module, owner);
}

TEST_F(EngineTest, EachRotationActionPostsItsMessagesToTheHookedWindow) {
  struct Case {
    RotationAction action;
    WPARAM wParam;
    std::vector<SeenMessage> expected;
  };
  HWND w = m_window;
  // Each row gives an action, a wParam and the exact messages expected. A scroll is always
  // followed by SB_ENDSCROLL. For the key rows the key-up lParam is the key-down one with the top
  // two bits set: 0x01510001 becomes 0xC1510001. The value 0x1800 scrolls the clockwise way. The
  // last two rows, wParam 0x0A00 and an action of 9, post nothing.
  const Case cases[] = {
      {RotationAction::LineVertical,
       kNavClockwise,
       {{w, WM_VSCROLL, SB_LINEDOWN, 0, kPosted}, {w, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::LineVertical,
       kNavCounterClockwise,
       {{w, WM_VSCROLL, SB_LINEUP, 0, kPosted}, {w, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::PageVertical,
       kNavClockwise,
       {{w, WM_VSCROLL, SB_PAGEDOWN, 0, kPosted}, {w, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::PageVertical,
       kNavCounterClockwise,
       {{w, WM_VSCROLL, SB_PAGEUP, 0, kPosted}, {w, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::LineHorizontal,
       0x1800,
       {{w, WM_HSCROLL, SB_LINERIGHT, 0, kPosted}, {w, WM_HSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::LineHorizontal,
       kNavCounterClockwise,
       {{w, WM_HSCROLL, SB_LINELEFT, 0, kPosted}, {w, WM_HSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::PageHorizontal,
       kNavClockwise,
       {{w, WM_HSCROLL, SB_PAGERIGHT, 0, kPosted}, {w, WM_HSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::PageHorizontal,
       kNavCounterClockwise,
       {{w, WM_HSCROLL, SB_PAGELEFT, 0, kPosted}, {w, WM_HSCROLL, SB_ENDSCROLL, 0, kPosted}}},
      {RotationAction::Keypress,
       kNavClockwise,
       {{w, WM_KEYDOWN, VK_NEXT, 0x01510001, kPosted},
        {w, WM_KEYUP, VK_NEXT, static_cast<LPARAM>(0xC1510001), kPosted}}},
      {RotationAction::Keypress,
       kNavCounterClockwise,
       {{w, WM_KEYDOWN, VK_PRIOR, 0x01490001, kPosted},
        {w, WM_KEYUP, VK_PRIOR, static_cast<LPARAM>(0xC1490001), kPosted}}},
      {RotationAction::LineVertical, 0x0A00, {}},
      {static_cast<RotationAction>(9), kNavClockwise, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(c.action) << " wParam 0x"
                                    << std::hex << c.wParam);
    // MakeItem leaves minRepeatTime at 0 here. Otherwise the time of the last accepted rotation,
    // which outlives an unhook, could make the engine drop the next row's event.
    ASSERT_NE(0, Hook(m_window, MakeItem(c.action, TouchMode::AlwaysOff)));
    // The result is 1 even for the rows that post nothing: an item that handles rotation keeps the
    // message from the window either way.
    EXPECT_EQ(1, SendMessageW(m_window, kNavRotateMessage, c.wParam, 0)) << "consumed";
    EXPECT_SEQUENCE(c.expected, TakeRecorded());
    Unhook();
  }
}

TEST_F(EngineTest, TheRotationGateDropsEventsThatFollowTooClosely) {
  // 10 s: the later events come well within it, however slow the machine.
  const ItemRecord item = MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOff, 0, 1000);
  ASSERT_NE(0, Hook(m_window, item));
  // This first event is accepted and posts SB_LINEDOWN and SB_ENDSCROLL. The two counter-clockwise
  // events after it would show up as SB_LINEUP.
  SendMessageW(m_window, kNavRotateMessage, kNavClockwise, 0);
  SendMessageW(m_window, kNavRotateMessage, kNavCounterClockwise, 0);
  // The last accepted time outlives the unhook and the next hook.
  Unhook();
  // Hooking afresh must not open the gate, so the third event is dropped as well and three events
  // leave two messages.
  ASSERT_NE(0, Hook(m_window, item));
  SendMessageW(m_window, kNavRotateMessage, kNavCounterClockwise, 0);
  const std::vector<SeenMessage> expected = {{m_window, WM_VSCROLL, SB_LINEDOWN, 0, kPosted},
                                             {m_window, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted}};
  EXPECT_SEQUENCE(expected, TakeRecorded());
}

TEST_F(EngineTest, PassesOnWhatItDoesNotTakeWithItsResult) {
  struct Case {
    const char* what;
    RotationAction rotation;
    TouchMode touch;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The rows cover both sensor messages when the item does not use them, and two messages that are
  // not the sensor's. Odd values such as 0xABCDEF and -5 would reveal parameters that were altered
  // or cut on the way.
  const Case cases[] = {
      {"rotation when the item ignores rotation", RotationAction::Ignore, TouchMode::AlwaysOn,
       kNavRotateMessage, kNavClockwise, 0x1234},
      {"touch when touch is off", RotationAction::LineVertical, TouchMode::AlwaysOff,
       kNavTouchMessage, 0, At(10)},
      {"an application message", RotationAction::LineVertical, TouchMode::AlwaysOn, WM_APP + 7,
       0xABCDEF, -5},
      {"a key", RotationAction::Keypress, TouchMode::AlwaysOn, WM_KEYDOWN, VK_DOWN, 0x00500001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(0, Hook(m_window, MakeItem(c.rotation, c.touch)));
    EXPECT_EQ(kRecorderResult, SendMessageW(m_window, c.message, c.wParam, c.lParam));
    // The message has to arrive once, with the same parameters and as a sent message, not posted
    // on.
    const std::vector<SeenMessage> expected = {{m_window, c.message, c.wParam, c.lParam, kSent}};
    EXPECT_SEQUENCE(expected, TakeRecorded());
    Unhook();
  }
  // And ordinary traffic: the window still gets its text through the engine.
  ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn)));
  // Setting and reading a window's text in the same process goes through messages that
  // DefWindowProcW answers, so the text comes back only if the engine passes these on too.
  EXPECT_TRUE(SetWindowTextW(m_window, L"renamed"));
  wchar_t text[16] = {};
  GetWindowTextW(m_window, text, 16);
  EXPECT_STREQ(L"renamed", text);
}

TEST_F(EngineTest, TouchesWithoutAutoRepeat) {
  // Auto-repeat below 10 hundredths is less than one timer tick: none.
  for (uint16_t autoRepeat : {0, 9}) {
    SCOPED_TRACE(autoRepeat);
    ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::Ignore, TouchMode::AlwaysOn, autoRepeat)));
    // Checked before the first touch, so it covers the hook alone.
    EXPECT_FALSE(KillTimer(m_window, 222222)) << "no repeat timer without auto-repeat";
    struct Step {
      WPARAM phase;
      unsigned position;
    };
    // Pairs of press (0) and release (1). Pressing at 10 gives left down, and releasing at 25
    // gives up-arrow up, because the release takes its key from where it happens. Both touches at
    // 17 post nothing, 255 is the centre and gives Return, and 60 gives down. Eight touches thus
    // leave six messages.
    const Step steps[] = {{0, 10}, {1, 25}, {0, 17}, {1, 17}, {0, 255}, {1, 255}, {0, 60}, {1, 60}};
    for (const Step& step : steps) {
      // Touches at 17, which post no key, are consumed like the others.
      EXPECT_EQ(1, SendMessageW(m_window, kNavTouchMessage, step.phase, At(step.position)));
    }
    HWND w = m_window;
    const std::vector<SeenMessage> expected = {
        {w, WM_KEYDOWN, VK_LEFT, 1, kPosted},
        {w, WM_KEYUP, VK_UP, kUp, kPosted},  // released elsewhere
        {w, WM_KEYDOWN, VK_RETURN, 1, kPosted},
        {w, WM_KEYUP, VK_RETURN, kUp, kPosted},  // centre
        {w, WM_KEYDOWN, VK_DOWN, 1, kPosted},
        {w, WM_KEYUP, VK_DOWN, kUp, kPosted},
    };
    EXPECT_SEQUENCE(expected, TakeRecorded());
    Unhook();
  }
}

TEST_F(EngineTest, SwitchedTouchesNeedADoubleTapOnTheCentre) {
  ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::Ignore, TouchMode::Switched)));
  // Side keys start switched off, so this press and release at 45 must leave no messages.
  SendMessageW(m_window, kNavTouchMessage, kNavTouchPress, At(45));
  SendMessageW(m_window, kNavTouchMessage, kNavTouchRelease, At(45));
  EXPECT_SEQUENCE(std::vector<SeenMessage>{}, TakeRecorded());
  // Two taps on the centre switch the side keys on. They post no Return themselves: the list below
  // holds just the right-arrow stroke that follows.
  for (int tap = 0; tap < 2; ++tap) {
    SendMessageW(m_window, kNavTouchMessage, kNavTouchPress, At(255));
    SendMessageW(m_window, kNavTouchMessage, kNavTouchRelease, At(255));
  }
  SendMessageW(m_window, kNavTouchMessage, kNavTouchPress, At(45));
  SendMessageW(m_window, kNavTouchMessage, kNavTouchRelease, At(45));
  const std::vector<SeenMessage> expected = {{m_window, WM_KEYDOWN, VK_RIGHT, 1, kPosted},
                                             {m_window, WM_KEYUP, VK_RIGHT, kUp, kPosted}};
  EXPECT_SEQUENCE(expected, TakeRecorded());
}

TEST_F(EngineTest, AHeldTouchRepeatsFromTheTimer) {
  // An auto-repeat of 10 is the smallest that gives a timer tick; 9 counts as none in the test
  // without auto-repeat.
  ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::Ignore, TouchMode::AlwaysOn, 10)));
  const DWORD pressed = GetTickCount();
  EXPECT_EQ(1, SendMessageW(m_window, kNavTouchMessage, kNavTouchPress, At(45)));
  // The press is a whole stroke; the timer repeats it, first after about a
  // second, then every 100 ms.
  ASSERT_TRUE(PumpUntilRecorded(6)) << Describe(Recorded());
  RecordProperty("first_repeat_ms", static_cast<int>(GetTickCount() - pressed));
  EXPECT_EQ(1, SendMessageW(m_window, kNavTouchMessage, kNavTouchRelease, At(45)));
  std::vector<SeenMessage> seen = TakeRecorded();
  // On a slow machine another tick may have added a stroke before the release. At least six
  // messages are there after the wait, so this only trims and never pads.
  seen.resize(6);
  std::vector<SeenMessage> expected;
  for (int stroke = 0; stroke < 3; ++stroke) {
    expected.push_back({m_window, WM_KEYDOWN, VK_RIGHT, 1, kPosted});
    expected.push_back({m_window, WM_KEYUP, VK_RIGHT, kUp, kPosted});
  }
  EXPECT_SEQUENCE(expected, seen);
  EXPECT_NE(0, Unhook());
}

TEST_F(EngineTest, TheRepeatTimerRunsOnlyWhileATouchHoldsAKey) {
  // Whether the timer runs is read by stopping it: KillTimer is true only
  // for a running timer.
  struct Step {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Step pressRight = {kNavTouchMessage, kNavTouchPress, At(45)};
  const Step releaseRight = {kNavTouchMessage, kNavTouchRelease, At(45)};
  struct Case {
    const char* what;
    TouchMode touch;
    std::vector<Step> steps;
    bool running;
  };
  // A row lists the touches and rotations to send after the hook and whether the timer should then
  // be running. Position 45 is the right side, 35 a dead zone and 255 the centre.
  const Case cases[] = {
      {"at rest after the hook", TouchMode::AlwaysOn, {}, false},
      {"while a side is held", TouchMode::AlwaysOn, {pressRight}, true},
      {"after the release", TouchMode::AlwaysOn, {pressRight, releaseRight}, false},
      {"after a rotation ends the hold",
       TouchMode::AlwaysOn,
       {pressRight, {kNavRotateMessage, kNavClockwise, 0}},
       false},
      {"after a press in a dead zone",
       TouchMode::AlwaysOn,
       {pressRight, {kNavTouchMessage, kNavTouchPress, At(35)}},
       false},
      {"a centre press holds nothing",
       TouchMode::AlwaysOn,
       {{kNavTouchMessage, kNavTouchPress, At(255)}},
       false},
      {"side keys switched off", TouchMode::Switched, {pressRight}, false},
      {"held again after a release",
       TouchMode::AlwaysOn,
       {pressRight, releaseRight, pressRight},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The item handles rotation so that the rotation step is consumed and returns 1 like the
    // touches. The auto-repeat of 30 is long enough for a timer to be used.
    ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::LineVertical, c.touch, 30)));
    for (const Step& step : c.steps) {
      EXPECT_EQ(1, SendMessageW(m_window, step.message, step.wParam, step.lParam));
    }
    // Reading the timer this way also stops it, so it can be read just once per row.
    EXPECT_EQ(c.running, KillTimer(m_window, 222222) != FALSE);
    Unhook();
    EXPECT_FALSE(KillTimer(m_window, 222222)) << "stopped by the unhook";
    // Discards the keys and scrolls that the steps posted; this test looks at the timer alone.
    TakeRecorded();
  }
}

TEST_F(EngineTest, ATouchHeldUntilTheUnhookRepeatsNoMore) {
  ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::Ignore, TouchMode::AlwaysOn, 10)));
  EXPECT_EQ(1, SendMessageW(m_window, kNavTouchMessage, kNavTouchPress, At(45)));
  // The touch is never released, so the unhook itself has to end the repeat.
  Unhook();
  EXPECT_FALSE(KillTimer(m_window, 222222));
  // Just the stroke posted by the press. No time is spent waiting for further strokes; that none
  // can follow is shown by the missing timer.
  const std::vector<SeenMessage> expected = {{m_window, WM_KEYDOWN, VK_RIGHT, 1, kPosted},
                                             {m_window, WM_KEYUP, VK_RIGHT, kUp, kPosted}};
  EXPECT_SEQUENCE(expected, TakeRecorded());
}

TEST_F(EngineTest, UnsetForWindowRestoresTheProcedureAndStopsTheTimer) {
  const LONG_PTR original = CurrentProcedure(m_window);
  ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30)));
  const LONG_PTR installed = CurrentProcedure(m_window);
  // The unhook returns the procedure it took out, not the one it put back. Its result is a LONG,
  // so on 64-bit Windows only the low half remains: 0x7FF812345678 would come back as 0x12345678.
  EXPECT_EQ(static_cast<LONG>(installed), Unhook());
  EXPECT_EQ(original, CurrentProcedure(m_window));
  EXPECT_FALSE(KillTimer(m_window, 222222)) << "the repeat timer was stopped";
  // The rotation reaches the recorder again, which shows that the engine is out of the chain.
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, kNavRotateMessage, kNavClockwise, 0));
  EXPECT_EQ(0, Unhook()) << "nothing left to restore";
}

TEST_F(EngineTest, HookingAgainWithoutAnUnhookKeepsOneEngineInTheChain) {
  // An agent that ended without unhooking, and the next agent's hooks.
  const LONG_PTR original = CurrentProcedure(m_window);
  ASSERT_EQ(original, Hook(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOff)));
  // The second hook must again report the window's own procedure. If the engine took its own
  // procedure for the previous one, it would call itself without end.
  ASSERT_EQ(original, Hook(m_window, MakeItem(RotationAction::PageVertical, TouchMode::AlwaysOff)));
  EXPECT_EQ(1, SendMessageW(m_window, kNavRotateMessage, kNavClockwise, 0));
  // One page scroll and no line scroll: the second item replaced the first, and the event was
  // handled once.
  const std::vector<SeenMessage> expected = {{m_window, WM_VSCROLL, SB_PAGEDOWN, 0, kPosted},
                                             {m_window, WM_VSCROLL, SB_ENDSCROLL, 0, kPosted}};
  EXPECT_SEQUENCE(expected, TakeRecorded());

  HWND other = CreateRecorder();
  // The engine serves one window at a time, so hooking another one restores the first, provided
  // nothing has subclassed it above the engine.
  ASSERT_NE(0, Hook(other, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOff)));
  EXPECT_EQ(original, CurrentProcedure(m_window)) << "the first window was unhooked";
  EXPECT_EQ(kRecorderResult, SendMessageW(m_window, kNavRotateMessage, kNavClockwise, 0));
  // Unhooked before its window is destroyed; the next test covers the opposite order.
  EXPECT_NE(0, Unhook());
  DestroyWindow(other);
}

TEST_F(EngineTest, UnsetForWindowAfterTheWindowIsGone) {
  HWND doomed = CreateRecorder();
  ASSERT_NE(0, Hook(doomed, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30)));
  // The window goes away while hooked, so the unhook finds no procedure to restore and returns 0.
  DestroyWindow(doomed);
  EXPECT_EQ(0, Unhook());
  // The engine hooks the next window as usual.
  ASSERT_NE(0, Hook(m_window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOff)));
  // A result of 1 shows that the lost window left no state behind that blocks a new hook.
  EXPECT_EQ(1, SendMessageW(m_window, kNavRotateMessage, kNavClockwise, 0));
}

}  // namespace
