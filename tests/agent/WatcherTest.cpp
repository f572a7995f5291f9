// The watcher's decisions as sequences of platform calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeNavSensor.h"
#include "FakeWatcherPlatform.h"
#include "Items.h"
#include "Watcher.h"

namespace {

using Calls = std::vector<std::string>;

constexpr EventRef kSettingsEvent = 7;
constexpr std::u16string_view kExclusionPath = u"\\program files\\Trundle\\no_process.txt";
constexpr TickInputs kInputs{u"C:\\program files\\Trundle\\TrundleAgent.dll",
                             u"C:\\program files\\Trundle\\TrundleAgent.log", kSettingsEvent};

class WatcherTest : public ::testing::Test {
 protected:
  WatcherTest() : m_watcher(m_platform, m_sensor, m_config, m_files) {
    // Processes 2 and 3 run "editor.exe" and "viewer.exe", process 4 asks
    // for nothing, process 5 is excluded, process 6 is the shell.
    m_platform.processPaths = {{1, u"C:\\program files\\Trundle\\TrundleAgent.exe"},
                               {2, u"C:\\apps\\Editor.exe"},
                               {3, u"C:\\apps\\viewer.exe"},
                               {4, u"C:\\apps\\quiet.exe"},
                               {5, u"C:\\apps\\secret.exe"},
                               {6, u"\\Windows\\manila.exe"}};
    m_config.items = {Item(u"quiet", u"", 0, 0), Item(u"", u"", 1, 2)};
    m_config.exclusions = {u"secret"};
    m_config.exclusionPath = std::u16string(kExclusionPath);
    m_platform.AddWindow(21, 2, u"Document one");
    m_platform.AddWindow(22, 2, u"Document two");
    m_platform.AddWindow(31, 3, u"Pictures");
    m_platform.AddWindow(41, 4, u"Quiet");
    m_platform.AddWindow(51, 5, u"Secret");
    m_platform.AddWindow(61, 6, u"Today");
    m_platform.AddWindow(11, 1, u"Trundle");
  }

  // Brings window to the front and runs one tick; returns its calls.
  Calls Tick(WindowRef window) {
    m_platform.front = window;
    m_watcher.OnTick(kInputs);
    return m_platform.TakeCalls();
  }

  // Brings window to the front and tells the watcher between ticks.
  Calls Notice(WindowRef window) {
    m_platform.front = window;
    m_watcher.OnForegroundChanged(kInputs);
    return m_platform.TakeCalls();
  }

  // The invariant, and no process handle is held but targetProcess and
  // that of the window examined last.
  void ExpectConsistent() {
    const WatcherState& s = m_watcher.state();
    if (s.targetWindow) {
      EXPECT_NE(0u, s.targetProcess);
      EXPECT_NE(0u, s.engineModule);
    }
    size_t held = (s.targetProcess ? 1 : 0) + (s.examinedProcess ? 1 : 0);
    EXPECT_EQ(held, m_platform.openHandles.size());
    if (s.targetProcess) {
      EXPECT_EQ(s.targetProcessId, m_platform.openHandles[s.targetProcess]);
    }
    if (s.examinedProcess) {
      EXPECT_EQ(s.examinedProcessId, m_platform.openHandles[s.examinedProcess]);
    }
  }

  FakeWatcherPlatform m_platform;
  FakeNavSensor m_sensor{m_platform.calls};
  Configuration m_config;
  StampFiles m_files;
  Watcher m_watcher;
};

TEST_F(WatcherTest, FirstHookLoadsSetsAndArms) {
  EXPECT_EQ((Calls{"Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));
  EXPECT_EQ(21u, m_watcher.state().targetWindow);
  EXPECT_EQ(FakeWatcherPlatform::ModuleOf(2), m_watcher.state().engineModule);
  ExpectConsistent();
}

TEST_F(WatcherTest, SecondWindowOfTheSameProcessReusesTheEngine) {
  Tick(21);
  EXPECT_EQ((Calls{"Unset p2", "Set p2 w22", "NavArm w22"}), Tick(22));
  EXPECT_EQ(22u, m_watcher.state().targetWindow);
  ExpectConsistent();
}

TEST_F(WatcherTest, WindowOfAnotherProcessMovesTheEngine) {
  Tick(21);
  EXPECT_EQ((Calls{"Unset p2", "Free p2", "Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  EXPECT_EQ(3u, m_watcher.state().targetProcessId);
  ExpectConsistent();
}

TEST_F(WatcherTest, ClosedTargetGetsNoCalls) {
  // Same process: the engine already loaded there is used again.
  Tick(21);
  m_platform.windows[21].alive = false;
  EXPECT_EQ((Calls{"Set p2 w22", "NavArm w22"}), Tick(22));
  ExpectConsistent();

  // Another process: nothing is called in the old one, its handle is let go.
  m_platform.windows[22].alive = false;
  EXPECT_EQ((Calls{"Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  ExpectConsistent();
}

TEST_F(WatcherTest, WindowsThatChangeNothingLeaveTheHookWhereItIs) {
  struct Case {
    const char* what;
    WindowRef window;
    bool manila;
  };
  for (Case c :
       {Case{"item with rotation 0 and touch 0", 41, false}, Case{"excluded process", 51, false},
        Case{"the agent's own window", 11, false}, Case{"unknown window", 99, false}}) {
    SCOPED_TRACE(c.what);
    Tick(21);
    EXPECT_EQ(Calls{}, Tick(c.window));
    EXPECT_EQ(Calls{}, Tick(c.window));
    EXPECT_EQ(21u, m_watcher.state().targetWindow);
    ExpectConsistent();
    // Back in front: the steady path, no new hook and no new arm.
    EXPECT_EQ(Calls{}, Tick(21));
  }
}

// A window that changes nothing and stays in front is decided as if it were
// examined again on every tick, without opening its process again: until
// its title changes, another window is examined, or the lists are reloaded.
TEST_F(WatcherTest, AWindowThatChangesNothingIsNotOpenedAgainWhileItStaysAsItWas) {
  struct Case {
    const char* what;
    WindowRef window;
  };
  for (Case c : {Case{"excluded process", 51}, Case{"item with rotation 0 and touch 0", 41}}) {
    SCOPED_TRACE(c.what);
    Tick(21);
    const int opens = m_platform.opens;
    for (int tick = 0; tick < 6; ++tick) EXPECT_EQ(Calls{}, Tick(c.window)) << "tick " << tick;
    EXPECT_EQ(opens + 1, m_platform.opens) << "opened once";
    ExpectConsistent();
    // The target in front and back: still the same window, not opened again.
    EXPECT_EQ(Calls{}, Tick(21));
    EXPECT_EQ(Calls{}, Tick(c.window));
    EXPECT_EQ(opens + 1, m_platform.opens);
    // Another window examined in between: opened anew.
    EXPECT_EQ(Calls{}, Tick(41 + 51 - c.window));
    EXPECT_EQ(Calls{}, Tick(c.window));
    EXPECT_EQ(opens + 3, m_platform.opens);
    ExpectConsistent();
    // A reload: the next look examines it anew.
    m_watcher.Unhook(true);
    m_platform.TakeCalls();
    EXPECT_EQ(0u, m_platform.openHandles.size());
    EXPECT_EQ(Calls{"NavDisarm"}, Tick(c.window)) << "the sensor goes with the hook";
    EXPECT_EQ(opens + 4, m_platform.opens);
    ExpectConsistent();
  }
}

TEST_F(WatcherTest, AnExcludedWindowWhoseTitleComesToMatchARuleIsHookedOnTheNextTick) {
  // Process 8 is excluded by title only: "Private" windows of "browser".
  m_platform.processPaths[8] = u"C:\\apps\\browser.exe";
  m_config.items = {Item(u"browser", u"Private", 0, 0), Item(u"", u"", 1, 2)};
  m_platform.AddWindow(81, 8, u"Private - Browser");
  Tick(21);
  EXPECT_EQ(Calls{}, Tick(81));
  EXPECT_EQ(Calls{}, Tick(81));
  m_platform.windows[81].title = u"News - Browser";
  EXPECT_EQ((Calls{"Unset p2", "Free p2", "Load p8", "Set p8 w81", "NavArm w81"}), Tick(81));
  ExpectConsistent();
  // Its title back: the steady path, as for any target.
  m_platform.windows[81].title = u"Private - Browser";
  EXPECT_EQ(Calls{}, Tick(81));
  EXPECT_EQ(81u, m_watcher.state().targetWindow);
}

TEST_F(WatcherTest, AWindowExaminedLastIsExaminedAnewWhenItsHandleNamesAnotherProcess) {
  Tick(51);
  const int opens = m_platform.opens;
  // The handle now names a window of another process, with the same title.
  m_platform.AddWindow(51, 2, u"Secret");
  EXPECT_EQ((Calls{"Load p2", "Set p2 w51", "NavArm w51"}), Tick(51));
  EXPECT_EQ(opens + 1, m_platform.opens);
  ExpectConsistent();
}

TEST_F(WatcherTest, UnopenableProcessEndsTheTick) {
  m_platform.AddWindow(71, 7, u"Locked");
  Tick(21);
  EXPECT_EQ(Calls{}, Tick(71));
  EXPECT_EQ(21u, m_watcher.state().targetWindow);
  ExpectConsistent();
}

TEST_F(WatcherTest, SteadyTicksRearmTheShellOnEveryFifth) {
  struct Case {
    WindowRef window;
    bool rearm;
  };
  for (Case c : {Case{21, false}, Case{61, true}}) {
    SCOPED_TRACE(c.window);
    Tick(c.window);
    WatcherState before = m_watcher.state();
    for (int round = 0; round < 2; ++round) {
      for (int tick = 1; tick <= 4; ++tick) {
        EXPECT_EQ(Calls{}, Tick(c.window)) << "tick " << tick;
      }
      Calls fifth = c.rearm ? Calls{"NavRearm w" + std::to_string(c.window)} : Calls{};
      EXPECT_EQ(fifth, Tick(c.window));
      EXPECT_EQ(0u, m_watcher.state().steadyTicks);
    }
    EXPECT_EQ(before.targetWindow, m_watcher.state().targetWindow);
  }
}

TEST_F(WatcherTest, ManilaFlagFollowsTheProcessExaminedLast) {
  Tick(61);
  EXPECT_TRUE(m_watcher.state().manilaFlag);
  Tick(41);  // changes nothing, but was examined last
  EXPECT_FALSE(m_watcher.state().manilaFlag);
  for (int tick = 1; tick <= 5; ++tick) EXPECT_EQ(Calls{}, Tick(61)) << "tick " << tick;
}

TEST_F(WatcherTest, ChangedExclusionFileSignalsWithinFiveTicks) {
  Tick(21);
  Tick(21);
  Tick(21);
  m_files.present[std::u16string(kExclusionPath)] = FileStamp{5, 6};
  // The stamp is not updated by the comparison: it signals every fifth tick
  // until the reload reads the file again.
  std::vector<int> signalled;
  for (int tick = 0; tick < 12; ++tick) {
    Calls calls = Tick(21);
    if (!calls.empty()) {
      EXPECT_EQ(Calls{"Signal e7"}, calls);
      signalled.push_back(tick);
    }
  }
  ASSERT_EQ(2u, signalled.size());
  EXPECT_LT(signalled[0], 5);
  EXPECT_EQ(5, signalled[1] - signalled[0]);
}

TEST_F(WatcherTest, AForegroundNoticeRunsTheNewWindowPathAtOnce) {
  struct Case {
    const char* what;
    WindowRef from;
    WindowRef to;
    Calls expected;
  };
  const Case cases[] = {
      {"first hook", 0, 21, {"Load p2", "Set p2 w21", "NavArm w21"}},
      {"same process", 21, 22, {"Unset p2", "Set p2 w22", "NavArm w22"}},
      {"another process", 21, 31, {"Unset p2", "Free p2", "Load p3", "Set p3 w31", "NavArm w31"}},
      {"a window that asks for nothing", 21, 41, {}},
      {"an excluded window", 21, 51, {}},
      {"the agent's own window", 21, 11, {}},
      {"no window in front", 21, 0, {}},
      {"the target itself", 21, 21, {}},
  };
  const FakeWatcherPlatform pristine = m_platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWatcherPlatform fake = pristine;
    FakeNavSensor sensor(fake.calls);
    Watcher fresh(fake, sensor, m_config, m_files);
    fake.front = c.from;
    if (c.from) fresh.OnTick(kInputs);
    fake.TakeCalls();
    const WatcherState before = fresh.state();
    fake.front = c.to;
    fresh.OnForegroundChanged(kInputs);
    EXPECT_EQ(c.expected, fake.TakeCalls());
    const WindowRef hooked = c.expected.empty() ? before.targetWindow : c.to;
    EXPECT_EQ(hooked, fresh.state().targetWindow);
    EXPECT_EQ(before.steadyTicks, fresh.state().steadyTicks) << "no steady tick counted";
  }
}

TEST_F(WatcherTest, NoticesLeaveTheSteadyPathToTheTicks) {
  // Notices while the target stays in front count nothing, re-arm nothing
  // and compare no file, however many come.
  Tick(61);
  Tick(61);
  m_files.present[std::u16string(kExclusionPath)] = FileStamp{5, 6};
  for (int notice = 0; notice < 10; ++notice) EXPECT_EQ(Calls{}, Notice(61));
  EXPECT_EQ(1u, m_watcher.state().steadyTicks);
  // The ticks keep their rhythm: the fifth steady tick re-arms and signals.
  for (int tick = 2; tick <= 4; ++tick) EXPECT_EQ(Calls{}, Tick(61)) << "tick " << tick;
  EXPECT_EQ((Calls{"NavRearm w61", "Signal e7"}), Tick(61));
  // A hook moved by a notice is found steady by the next tick.
  EXPECT_EQ((Calls{"Unset p6", "Free p6", "Load p2", "Set p2 w21", "NavArm w21"}), Notice(21));
  EXPECT_EQ(Calls{}, Tick(21));
  EXPECT_EQ(1u, m_watcher.state().steadyTicks);
}

TEST_F(WatcherTest, SteadyCountCarriesOverToTheNextTarget) {
  Tick(21);
  Tick(21);
  Tick(21);
  Tick(21);  // three steady ticks
  Tick(61);
  Tick(61);
  EXPECT_EQ(Calls{"NavRearm w61"}, Tick(61));
}

TEST_F(WatcherTest, FailedSetForWindowUnloadsWhatThisTickLoaded) {
  m_platform.failing.insert("Set p2 w21");
  EXPECT_EQ((Calls{"Load p2", "Set p2 w21", "Free p2"}), Tick(21));
  EXPECT_EQ(0u, m_watcher.state().targetWindow);
  EXPECT_EQ(0u, m_watcher.state().targetProcess);
  ExpectConsistent();
  m_platform.failing.clear();
  EXPECT_EQ((Calls{"Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));
  ExpectConsistent();
}

TEST_F(WatcherTest, FailedSetForWindowKeepsAnEngineLoadedEarlier) {
  Tick(21);
  m_platform.failing.insert("Set p2 w22");
  EXPECT_EQ((Calls{"Unset p2", "Set p2 w22", "NavDisarm"}), Tick(22));
  EXPECT_EQ(0u, m_watcher.state().targetWindow);
  EXPECT_EQ(FakeWatcherPlatform::ModuleOf(2), m_watcher.state().engineModule);
  ExpectConsistent();
}

TEST_F(WatcherTest, FailedLoadLeavesNoTarget) {
  Tick(21);
  m_platform.failing.insert("Load p3");
  EXPECT_EQ((Calls{"Unset p2", "Free p2", "Load p3", "NavDisarm"}), Tick(31));
  EXPECT_EQ(0u, m_watcher.state().targetWindow);
  ExpectConsistent();
  EXPECT_EQ(Calls{"Load p3"}, Tick(31));  // tried again
}

TEST_F(WatcherTest, UnhookReleasesOnlyALiveTarget) {
  Tick(21);
  m_watcher.Unhook(true);
  EXPECT_EQ((Calls{"Unset p2", "Free p2"}), m_platform.TakeCalls());
  ExpectConsistent();
  EXPECT_EQ((Calls{"Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));

  m_platform.windows[21].alive = false;
  m_watcher.Unhook(true);
  EXPECT_EQ(Calls{}, m_platform.TakeCalls());
  EXPECT_EQ(0u, m_watcher.state().targetWindow);
  EXPECT_NE(0u, m_watcher.state().targetProcess);  // the engine stays there
  ExpectConsistent();
}

TEST_F(WatcherTest, HookParamsCarryWindowPathsAndTheItem) {
  m_config.items[1].cwKeyCode = 0x28;
  m_config.items[1].autoRepeat = 30;
  m_config.items[1].processPattern[200] = u'x';  // leftovers behind the terminator travel too
  Tick(21);
  const HookParams& p = m_platform.lastParams;
  EXPECT_EQ(21u, p.window);
  EXPECT_EQ(std::u16string(u"C:\\apps\\Editor.exe"), std::u16string(p.processPath));
  EXPECT_EQ(std::u16string(u"C:\\program files\\Trundle\\TrundleAgent.log"),
            std::u16string(p.logPath));
  EXPECT_EQ(0, std::memcmp(&p.item, &m_config.items[1], sizeof(ItemRecord)));

  std::u16string longPath(300, u'a');
  HookParams cut = MakeHookParams(5, longPath, u"", m_config.items[0]);
  EXPECT_EQ(259u, std::u16string(cut.processPath).size());
}

// A process that does not answer in time is left alone until another
// window comes to the front.
TEST_F(WatcherTest, TimedOutLoadLeavesTheWindowAlone) {
  m_platform.hanging.insert("Load p3");
  EXPECT_EQ(Calls{"Load p3"}, Tick(31));
  EXPECT_EQ(Calls{}, Tick(31));
  EXPECT_EQ(Calls{}, Tick(31));
  ExpectConsistent();
  EXPECT_EQ((Calls{"Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));
  m_platform.hanging.clear();
  EXPECT_EQ((Calls{"Unset p2", "Free p2", "Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  ExpectConsistent();
}

TEST_F(WatcherTest, TimedOutSetForWindowDropsThatProcess) {
  m_platform.hanging.insert("Set p3 w31");
  EXPECT_EQ((Calls{"Load p3", "Set p3 w31"}), Tick(31));
  EXPECT_EQ(0u, m_watcher.state().targetProcess);
  ExpectConsistent();
  EXPECT_EQ(Calls{}, Tick(31));
}

TEST_F(WatcherTest, TimedOutUnhookCallsNothingMoreInThatProcess) {
  // Moving to another process: no FreeLibrary after the hung unhook.
  Tick(21);
  m_platform.hanging.insert("Unset p2");
  EXPECT_EQ((Calls{"Unset p2", "Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  ExpectConsistent();

  // Moving within the hung process: the new window is left alone.
  m_platform.hanging.clear();
  Tick(21);
  m_platform.hanging.insert("Unset p2");
  EXPECT_EQ((Calls{"Unset p2", "NavDisarm"}), Tick(22));
  EXPECT_EQ(0u, m_watcher.state().targetWindow);
  EXPECT_EQ(Calls{}, Tick(22));
  ExpectConsistent();
}

// The next tick decides from the status of a failed load, not from the time
// it took: a process that did not answer, or that is not of the agent's kind
// and so never can, is left alone while its window stays in front; every
// other failure is tried again on each tick.
TEST_F(WatcherTest, FailedLoadIsTriedAgainUnlessItsProcessDidNotAnswerOrNeverCan) {
  struct Case {
    const char* what;
    std::set<std::string> FakeWatcherPlatform::*outcome;
    Calls nextTick;
  };
  for (Case c :
       {Case{"LoadLibraryW gave no module", &FakeWatcherPlatform::failing, Calls{"Load p3"}},
        Case{"failed on its way", &FakeWatcherPlatform::broken, Calls{"Load p3"}},
        Case{"process gone", &FakeWatcherPlatform::gone, Calls{"Load p3"}},
        Case{"timed out", &FakeWatcherPlatform::hanging, Calls{}},
        Case{"not of the agent's kind", &FakeWatcherPlatform::foreign, Calls{}},
        Case{"the 32-bit helper is not running", &FakeWatcherPlatform::helperless, Calls{}},
        Case{"the 32-bit helper did not answer", &FakeWatcherPlatform::helperHung, Calls{}}}) {
    SCOPED_TRACE(c.what);
    (m_platform.*c.outcome).insert("Load p3");
    EXPECT_EQ(Calls{"Load p3"}, Tick(31));
    EXPECT_EQ(0u, m_watcher.state().targetWindow);
    ExpectConsistent();
    for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(c.nextTick, Tick(31)) << "tick " << tick;
    (m_platform.*c.outcome).clear();
    // Another window in front, and back: tried again in every case.
    Tick(41);
    EXPECT_EQ((Calls{"Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
    // Unhooked as by a reload, then a window that asks for nothing takes
    // the sensor off.
    m_watcher.Unhook(true);
    m_platform.TakeCalls();
    EXPECT_EQ(Calls{"NavDisarm"}, Tick(41));
  }
}

// While the 32-bit helper is not there, each 32-bit program that comes to
// the front costs one call, and the 64-bit ones are hooked as ever.
TEST_F(WatcherTest, WithoutItsHelperEach32BitWindowIsTriedOnceInFront) {
  m_platform.narrow = {"p3", "p4"};
  m_platform.helperless = {"Load p3"};
  m_config.items[0].rotationAction = 1;  // process 4 asks for something too
  m_platform.helperless.insert("Load p4");
  EXPECT_EQ(Calls{"Load p3"}, Tick(31));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Calls{}, Tick(31));
  EXPECT_EQ(Calls{"Load p4"}, Tick(41));
  EXPECT_EQ(Calls{}, Tick(41));
  EXPECT_EQ((Calls{"Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));
  // The helper is back: the next 32-bit window in front is hooked.
  m_platform.helperless.clear();
  EXPECT_EQ((Calls{"Unset p2", "Free p2", "Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  ExpectConsistent();
}

TEST_F(WatcherTest, ProcessGoneAtTheUnhookGetsNoFurtherCalls) {
  Tick(21);
  m_platform.gone.insert("Unset p2");
  EXPECT_EQ((Calls{"Unset p2", "Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  ExpectConsistent();
  // Not left alone: nothing holds its window back.
  m_platform.gone.clear();
  EXPECT_EQ((Calls{"Unset p3", "Free p3", "Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));
  ExpectConsistent();
}

TEST_F(WatcherTest, UnhookFailedOnItsWayKeepsTheEngineOfTheSameProcess) {
  Tick(21);
  m_platform.broken.insert("Unset p2");
  m_watcher.Unhook(false);
  EXPECT_EQ(Calls{"Unset p2"}, m_platform.TakeCalls());
  EXPECT_EQ(FakeWatcherPlatform::ModuleOf(2), m_watcher.state().engineModule);
  ExpectConsistent();
}

// The reload's unhook finds the hooked process not answering while its
// window is in front: that window is not tried again until another one has
// been in front.
TEST_F(WatcherTest, TimedOutUnhookOnReloadLeavesTheWindowInFrontAlone) {
  Tick(21);
  m_platform.hanging.insert("Unset p2");
  m_watcher.Unhook(true);
  EXPECT_EQ(Calls{"Unset p2"}, m_platform.TakeCalls());
  ExpectConsistent();
  EXPECT_EQ(Calls{"NavDisarm"}, Tick(21)) << "the sensor goes with the hook";
  EXPECT_EQ(Calls{}, Tick(21));
  m_platform.hanging.clear();
  EXPECT_EQ((Calls{"Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  EXPECT_EQ((Calls{"Unset p3", "Free p3", "Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));
  ExpectConsistent();
}

TEST_F(WatcherTest, TimedOutUnhookOfAWindowBehindLeavesTheNewWindowFree) {
  // The process that did not answer is let go; its window is not in front,
  // so nothing is left alone, and it is tried again when it comes back.
  Tick(21);
  m_platform.hanging.insert("Unset p2");
  EXPECT_EQ((Calls{"Unset p2", "Load p3", "Set p3 w31", "NavArm w31"}), Tick(31));
  EXPECT_EQ(0u, m_watcher.state().leftAloneWindow);
  m_platform.hanging.clear();
  EXPECT_EQ((Calls{"Unset p3", "Free p3", "Load p2", "Set p2 w21", "NavArm w21"}), Tick(21));
  ExpectConsistent();
}

// The sensor serves the hooked window only. A switch whose hook fails after
// the old target was let go takes the sensor off with it, once; the next
// hook arms it again.
TEST_F(WatcherTest, ASwitchWhoseHookFailsDisarmsTheSensor) {
  using Outcomes = std::set<std::string> FakeWatcherPlatform::*;
  struct Case {
    const char* what;
    Outcomes outcome;
    const char* call;
    WindowRef to;
    Calls calls;
  };
  const Case cases[] = {
      {"another process, no module",
       &FakeWatcherPlatform::failing,
       "Load p3",
       31,
       {"Unset p2", "Free p2", "Load p3", "NavDisarm"}},
      {"another process, SetForWindow 0",
       &FakeWatcherPlatform::failing,
       "Set p3 w31",
       31,
       {"Unset p2", "Free p2", "Load p3", "Set p3 w31", "Free p3", "NavDisarm"}},
      {"another process does not answer",
       &FakeWatcherPlatform::hanging,
       "Load p3",
       31,
       {"Unset p2", "Free p2", "Load p3", "NavDisarm"}},
      {"another process has ended",
       &FakeWatcherPlatform::gone,
       "Load p3",
       31,
       {"Unset p2", "Free p2", "Load p3", "NavDisarm"}},
      {"another process not of the agent's kind",
       &FakeWatcherPlatform::foreign,
       "Load p3",
       31,
       {"Unset p2", "Free p2", "Load p3", "NavDisarm"}},
      {"the same process, SetForWindow 0",
       &FakeWatcherPlatform::failing,
       "Set p2 w22",
       22,
       {"Unset p2", "Set p2 w22", "NavDisarm"}},
      {"the same process, the call fails on its way",
       &FakeWatcherPlatform::broken,
       "Set p2 w22",
       22,
       {"Unset p2", "Set p2 w22", "NavDisarm"}},
  };
  const FakeWatcherPlatform pristine = m_platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWatcherPlatform fake = pristine;
    FakeNavSensor sensor(fake.calls);
    Watcher fresh(fake, sensor, m_config, m_files);
    auto tick = [&](WindowRef window) {
      fake.front = window;
      fresh.OnTick(kInputs);
      return fake.TakeCalls();
    };
    tick(21);
    ASSERT_EQ(21u, fresh.state().armedWindow);
    (fake.*c.outcome).insert(c.call);
    EXPECT_EQ(c.calls, tick(c.to));
    EXPECT_EQ(0u, fresh.state().targetWindow);
    EXPECT_EQ(0u, fresh.state().armedWindow);
    Calls again = tick(c.to);
    EXPECT_EQ(0, std::count(again.begin(), again.end(), "NavDisarm")) << "disarmed once";
    (fake.*c.outcome).clear();
    tick(41);
    Calls hooked = tick(c.to);
    ASSERT_FALSE(hooked.empty());
    EXPECT_EQ("NavArm w" + std::to_string(c.to), hooked.back());
    EXPECT_EQ(c.to, fresh.state().armedWindow);
  }
}

}  // namespace
