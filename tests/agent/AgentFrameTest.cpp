// The agent's frame: start-up as a sequence of platform calls, each way it
// ends early, and the state through ticks, reloads, pauses and the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>

#include "AgentFrame.h"
#include "AgentText.h"
#include "FakeNavSensor.h"
#include "FakeWatcherPlatform.h"
#include "Items.h"
#include "MemoryFiles.h"
#include "SettingsFiles.h"

namespace {

const TrundlePaths kPaths(u"\\program files\\Trundle\\TrundleAgent.exe", u"\\Users\\ann\\Roaming",
                          u"\\Users\\ann\\Local");

using Calls = std::vector<std::string>;

// Where the fakes record, in the order of the calls.
std::function<void(const std::string&)> record;

// Keeps the low byte of each character, so the result is faithful for ASCII text only: a character
// 0x142 would come out as 0x42, 'B'.
std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c == u'\n') break;  // a box names its first line
    out += static_cast<char>(c);
  }
  return out;
}

// The frame's platform as lines such as "CreateHiddenWindow", with scripted
// answers.
class FakeFramePlatform : public AgentFramePlatform {
 public:
  const AgentFrame* frame = nullptr;
  bool exitEventExisted = false;
  bool answerYes = false;
  bool windowExists = false;
  bool classRegisters = true;
  bool windowCreates = true;
  std::deque<FrameSignal> signals;   // what the worker's waits return
  std::function<void()> duringLoop;  // run by RunMessageLoop
  int loopResult = 0;
  bool lookPosts = true;       // PostLook succeeds
  StatusSink* sink = nullptr;  // with a sink, a reporter publishes there
  std::unique_ptr<AgentReporter> reporter;

  bool CreateExitEvent() override {
    record("CreateExitEvent");
    return exitEventExisted;
  }
  void CreateSettingsEvent() override { record("CreateSettingsEvent"); }
  EventRef SettingsEvent() override { return 9; }
  void SignalExit() override { record("SignalExit"); }
  bool ShowBox(const FrameBox& box) override {
    record(std::string("Box ") + (box.yesNo ? "YesNo" : "OK") +
           (box.desktopOwner ? " desktop" : "") + ": " + Narrow(box.text));
    return box.yesNo && answerYes;
  }
  TrundlePaths Paths() override {
    record("Paths");
    return kPaths;
  }
  void InitControls() override {
    record("InitControls, items " + std::to_string(frame->config().items.size()));
  }
  bool BringRunningWindowToFront() override {
    record("FindRunningWindow");
    return windowExists;
  }
  bool RegisterWindowClass() override {
    record("RegisterWindowClass");
    return classRegisters;
  }
  bool CreateHiddenWindow() override {
    record("CreateHiddenWindow");
    return windowCreates;
  }
  AgentReporter* StartReporting(const Configuration& config,
                                const std::u16string& logPath) override {
    record("StartReporting " + Narrow(logPath));
    if (!sink) return nullptr;
    reporter = std::make_unique<AgentReporter>(config, *sink, nullptr, [] { return LogTime{}; });
    return reporter.get();
  }
  uint32_t ProcessId() override { return 1; }
  void StartTimer() override { record("StartTimer"); }
  void StartTrayIcon() override { record("StartTrayIcon"); }
  void StartFollowing() override { record("StartFollowing"); }
  void FollowTarget(WindowRef, WindowRef target) override {
    record("FollowTarget w" + std::to_string(target));
  }
  bool PostLook() override {
    record("PostLook");
    return lookPosts;
  }
  void StartWorker() override { record("StartWorker"); }
  int RunMessageLoop() override {
    record("RunMessageLoop");
    if (duringLoop) duringLoop();
    return loopResult;
  }
  FrameSignal WaitForSignal() override {
    if (signals.empty()) return FrameSignal::Failed;
    FrameSignal next = signals.front();
    signals.pop_front();
    return next;
  }
  void Sleep(uint32_t milliseconds) override { record("Sleep " + std::to_string(milliseconds)); }
  void RequestClose() override { record("RequestClose"); }
  void StopTicking() override { record("StopTicking"); }
  void StopReporting() override { record("StopReporting"); }
  void CloseEvents() override { record("CloseEvents"); }
};

// Moves the watcher's calls into the list before each of the others.
class RecordingWatcherPlatform : public FakeWatcherPlatform {
 public:
  // The two fakes record separately. Emptying the watcher's list before each line of the other
  // fakes keeps the true order across both, for example "Free p2" ahead of "sensor close 5" in a
  // pause.
  void Flush(Calls& all) {
    for (std::string& line : TakeCalls()) all.push_back(std::move(line));
  }
};

// Lays the records end to end as raw bytes, the form in which the frame reads its settings file.
// An empty list gives an empty file and skips the copy, since data() may then be null.
std::string Bytes(const std::vector<ItemRecord>& items) {
  std::string bytes(items.size() * sizeof(ItemRecord), '\0');
  if (!items.empty()) std::memcpy(&bytes[0], items.data(), bytes.size());
  return bytes;
}

const std::u16string kEngine = u"\\program files\\Trundle\\TrundleAgent.dll";

// A file reader that runs a function when it is opened: the reload's reads.
class HookedFiles : public MemoryFiles {
 public:
  std::function<void()> onRead;
  // The hook runs before the file is looked up, at each open and on the thread that asks. A reload
  // is therefore still in progress while the hook executes.
  std::unique_ptr<FileReader> OpenRead(std::u16string_view path) override {
    if (onRead) onRead();
    return MemoryFiles::OpenRead(path);
  }
};

// A frame over fakes that record into one list: the editor's window 21 is in
// front, the settings hold one catch-all item that scrolls.
struct Rig {
  Rig() : frame(platform, watcherPlatform, sensor, files) {
    record = [this](const std::string& line) {
      watcherPlatform.Flush(calls);
      calls.push_back(line);
    };
    platform.frame = &frame;
    files.files[kEngine] = {};
    files.files[kPaths.settingsFile()] = Bytes({Item(u"", u"", 1)});
    watcherPlatform.processPaths = {{1, u"C:\\program files\\Trundle\\TrundleAgent.exe"},
                                    {2, u"C:\\apps\\editor.exe"}};
    watcherPlatform.AddWindow(21, 2, u"Document");
    watcherPlatform.front = 21;
  }
  ~Rig() { record = nullptr; }

  // Flushes first, because watcher calls with no platform line after them would otherwise be
  // missed, as when Reload only unhooks. The swap leaves the list empty, so each Take returns just
  // what happened since the last one.
  Calls Take() {
    watcherPlatform.Flush(calls);
    Calls out;
    out.swap(calls);
    return out;
  }

  Calls calls;
  FakeFramePlatform platform;
  RecordingWatcherPlatform watcherPlatform;
  FakeNavSensor sensor{watcherPlatform.calls};
  HookedFiles files;
  // Declared last because its constructor is given the members above. It is therefore built after
  // them and destroyed before them.
  AgentFrame frame;
};

const Calls kUpToConfiguration = {"CreateExitEvent", "CreateSettingsEvent", "NavLoad", "Paths",
                                  "InitControls, items 1"};
const Calls kWindow = {"FindRunningWindow", "RegisterWindowClass", "CreateHiddenWindow"};
const Calls kAfterWindow = {"StartReporting \\Users\\ann\\Local\\Trundle\\TrundleAgent.log",
                            "StartTimer", "StartTrayIcon", "StartFollowing", "StartWorker"};

// Takes the first list by value, so the shared constants stay unchanged when a longer sequence is
// built from them.
Calls Then(Calls calls, const Calls& more) {
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

TEST(AgentFrameStart, RunsItsStepsInOrderOrEndsWhereOneFails) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> arrange;
    StartResult result;
    Calls calls;
  };
  const Case cases[] = {
      {"all there", [](Rig&) {}, StartResult::Started,
       Then(Then(kUpToConfiguration, kWindow), kAfterWindow)},
      {"another agent runs, answered No",
       [](Rig& r) { r.platform.exitEventExisted = true; },
       StartResult::AlreadyRunning,
       {"CreateExitEvent", "Box YesNo: Trundle v0.6"}},
      {"another agent runs, answered Yes",
       [](Rig& r) {
         r.platform.exitEventExisted = true;
         r.platform.answerYes = true;
       },
       StartResult::AlreadyRunning,
       {"CreateExitEvent", "Box YesNo: Trundle v0.6", "SignalExit"}},
      {"the sensor does not load",
       [](Rig& r) { r.sensor.loads = false; },
       StartResult::NoSensor,
       {"CreateExitEvent", "CreateSettingsEvent", "NavLoad",
        "Box OK: The fake sensor did not load"}},
      {"the agent's window exists", [](Rig& r) { r.platform.windowExists = true; },
       StartResult::WindowExists, Then(kUpToConfiguration, {"FindRunningWindow"})},
      {"the class does not register", [](Rig& r) { r.platform.classRegisters = false; },
       StartResult::NoWindowClass,
       Then(kUpToConfiguration, {"FindRunningWindow", "RegisterWindowClass"})},
      {"the window is not created", [](Rig& r) { r.platform.windowCreates = false; },
       StartResult::NoWindow, Then(kUpToConfiguration, kWindow)},
      {"no engine beside the agent", [](Rig& r) { r.files.files.erase(kEngine); },
       StartResult::NoEngine,
       Then(Then(kUpToConfiguration, kWindow), {"Box OK desktop: Cannot find required file!"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.arrange(rig);
    EXPECT_EQ(c.result, rig.frame.Start());
    EXPECT_EQ(c.calls, rig.Take());
    EXPECT_EQ(c.result == StartResult::Started ? AgentState::Running : AgentState::Starting,
              rig.frame.state());
    // Whatever the end, nothing was hooked.
    EXPECT_EQ(0u, rig.frame.watcher().state().targetWindow);
  }
}

// Every early end gives 0 without a message loop; a full run gives the
// loop's result after shutting down.
TEST(AgentFrameStart, RunGivesZeroForEveryEarlyEndAndTheLoopsResultOtherwise) {
  for (bool early : {true, false}) {
    SCOPED_TRACE(early ? "no engine" : "started");
    Rig rig;
    if (early) rig.files.files.erase(kEngine);
    rig.platform.loopResult = 3;
    const int code = rig.frame.Run();
    Calls calls = rig.Take();
    EXPECT_EQ(early ? 0 : 3, code);
    EXPECT_EQ(early ? 0 : 1, std::count(calls.begin(), calls.end(), "RunMessageLoop"));
    EXPECT_EQ(early ? 0 : 1, std::count(calls.begin(), calls.end(), "NavUnload"));
  }
}

class AgentFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(StartResult::Started, m_rig.frame.Start());
    m_rig.Take();
  }
  Calls Tick() {
    m_rig.frame.OnTimer();
    return m_rig.Take();
  }
  // A foreground notice and the look it posted, delivered.
  Calls Notice() {
    m_rig.frame.OnForegroundChanged();
    m_rig.frame.OnLook();
    return m_rig.Take();
  }
  Rig m_rig;
};

// The first three lines come from the watcher and the last from the frame, which passes on the new
// target once the watcher has hooked it.
const Calls kHook = {"Load p2", "Set p2 w21", "NavArm w21", "FollowTarget w21"};
const Calls kUnhook = {"Unset p2", "Free p2"};

TEST_F(AgentFrameTest, TicksAndForegroundNoticesRunTheWatcherAndFollowItsTarget) {
  EXPECT_EQ(kHook, Tick());
  m_rig.watcherPlatform.AddWindow(22, 2, u"Other");
  m_rig.watcherPlatform.front = 22;
  EXPECT_EQ(Calls({"PostLook", "Unset p2", "Set p2 w22", "NavArm w22", "FollowTarget w22"}),
            Notice());
}

// Notices are coalesced: while a look is pending, more notices post nothing,
// and a look message finds something to do only with a notice pending (the
// window takes messages from anyone).
TEST_F(AgentFrameTest, NoticesAskForOneLookAtATime) {
  ASSERT_EQ(kHook, Tick());
  m_rig.watcherPlatform.AddWindow(22, 2, u"Other");
  m_rig.watcherPlatform.front = 22;
  const Calls look = {"Unset p2", "Set p2 w22", "NavArm w22", "FollowTarget w22"};
  for (int notice = 0; notice < 1000; ++notice) m_rig.frame.OnForegroundChanged();
  EXPECT_EQ(Calls{"PostLook"}, m_rig.Take());
  m_rig.frame.OnLook();
  EXPECT_EQ(look, m_rig.Take());
  m_rig.frame.OnLook();
  EXPECT_EQ(Calls{}, m_rig.Take()) << "a look without a notice";
  // The next notice asks again; one whose look could not be posted leaves
  // nothing pending, so the one after it asks again.
  m_rig.platform.lookPosts = false;
  m_rig.frame.OnForegroundChanged();
  m_rig.frame.OnLook();
  EXPECT_EQ(Calls{"PostLook"}, m_rig.Take());
  m_rig.platform.lookPosts = true;
  m_rig.watcherPlatform.front = 21;
  EXPECT_EQ(Calls({"PostLook", "Unset p2", "Set p2 w21", "NavArm w21", "FollowTarget w21"}),
            Notice());
}

TEST_F(AgentFrameTest, ReloadUnhooksAndReadsTheSettingsAgain) {
  ASSERT_EQ(kHook, Tick());
  m_rig.files.files[kPaths.settingsFile()] = Bytes({Item(u"editor", u"", 0), Item(u"", u"", 1)});
  m_rig.frame.Reload();
  EXPECT_EQ(kUnhook, m_rig.Take());
  EXPECT_EQ(2u, m_rig.frame.config().items.size());
  EXPECT_EQ(0u, m_rig.frame.watcher().state().targetWindow);
  // The editor's item now asks for nothing: the sensor goes with the hook.
  EXPECT_EQ(Calls({"NavDisarm", "FollowTarget w0"}), Tick());
}

TEST_F(AgentFrameTest, TicksThatFallDueDuringAReloadDoNothing) {
  bool busy = false;
  m_rig.files.onRead = [&] {
    busy = m_rig.frame.reloadBusy();
    // The timer's thread, while the reload holds the gate.
    std::thread timer([&] { m_rig.frame.OnTimer(); });
    // Joining inside the reload also proves that OnTimer gives up at once. If it waited for the
    // gate, the reload would wait for this thread and the test would hang.
    timer.join();
  };
  m_rig.frame.Reload();
  m_rig.files.onRead = nullptr;
  EXPECT_TRUE(busy);
  EXPECT_EQ(Calls{}, m_rig.Take()) << "nothing hooked, nothing followed during the reload";
  EXPECT_FALSE(m_rig.frame.reloadBusy());
  EXPECT_EQ(kHook, Tick());
}

TEST_F(AgentFrameTest, PauseLetsGoOnceAndTicksDoNothingUntilResume) {
  ASSERT_EQ(kHook, Tick());
  m_rig.frame.Pause();
  EXPECT_TRUE(m_rig.frame.paused());
  EXPECT_EQ(Then(kUnhook, {"NavDisarm"}), m_rig.Take());
  m_rig.frame.Pause();
  EXPECT_EQ(Calls{}, m_rig.Take()) << "a second pause changes nothing";
  EXPECT_EQ(Calls{}, Tick());
  EXPECT_EQ(Calls{"PostLook"}, Notice()) << "the look does nothing";
  // A reload while paused reloads, and the pause holds.
  m_rig.frame.Reload();
  EXPECT_EQ(Calls{}, m_rig.Take());
  EXPECT_TRUE(m_rig.frame.paused());
  EXPECT_EQ(Calls{}, Tick());

  m_rig.frame.Resume();
  EXPECT_FALSE(m_rig.frame.paused());
  EXPECT_EQ(kHook, Tick());
}

TEST_F(AgentFrameTest, WorkerReloadsOnEachSettingsSignalAndClosesTheWindowOnExit) {
  struct Case {
    const char* name;
    std::deque<FrameSignal> signals;
    Calls calls;
  };
  const Case cases[] = {
      {"exit", {FrameSignal::Exit}, {"Sleep 200", "RequestClose"}},
      {"settings twice, then exit",
       {FrameSignal::Settings, FrameSignal::Settings, FrameSignal::Exit},
       Then(kUnhook, {"Sleep 200", "RequestClose"})},
      {"the wait fails", {FrameSignal::Failed}, {}},
      {"settings, then the wait fails", {FrameSignal::Settings, FrameSignal::Failed}, kUnhook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    ASSERT_EQ(StartResult::Started, rig.frame.Start());
    rig.frame.OnTimer();
    rig.Take();
    rig.platform.signals = c.signals;
    rig.frame.RunWorker();
    EXPECT_EQ(c.calls, rig.Take());
    EXPECT_TRUE(rig.platform.signals.empty()) << "the worker ended at its last signal";
    EXPECT_EQ(AgentState::Running, rig.frame.state()) << "the window's WM_CLOSE changes the state";
  }
}

TEST_F(AgentFrameTest, CloseStopsTheTicksAndShutdownLetsGoOfEverything) {
  ASSERT_EQ(kHook, Tick());
  m_rig.frame.OnClose();
  EXPECT_EQ(AgentState::Closing, m_rig.frame.state());
  EXPECT_EQ(Calls{"StopTicking"}, m_rig.Take());
  EXPECT_EQ(Calls{}, Tick());
  EXPECT_EQ(Calls{"PostLook"}, Notice()) << "the look does nothing";

  m_rig.frame.Shutdown();
  EXPECT_EQ(AgentState::Ended, m_rig.frame.state());
  EXPECT_EQ(Then(kUnhook, {"NavUnload", "StopReporting", "CloseEvents"}), m_rig.Take())
      << "the sensor is unloaded, not disarmed";
  EXPECT_TRUE(m_rig.frame.config().items.empty());

  // Late signals find nothing to do.
  m_rig.frame.Reload();
  m_rig.frame.Pause();
  m_rig.frame.Resume();
  EXPECT_EQ(Calls{}, m_rig.Take());
  EXPECT_TRUE(m_rig.frame.config().items.empty());
}

// The run state that the status block shows, each time it is published.
class RunStates : public StatusSink {
 public:
  std::vector<std::string> states;
  void Publish(const AgentStatusRecord& record) override {
    // Indexed by runState, so the names must stay in the order of its values, from 0 for Starting
    // to 4 for Ended.
    static const char* const kNames[] = {"Starting", "Running", "Paused", "Reloading", "Ended"};
    states.push_back(kNames[record.runState]);
  }
};

TEST(AgentFrameReport, TheStatusFollowsStartReloadPauseAndExit) {
  Rig rig;
  RunStates sink;
  // Set before Start, which is when StartReporting looks at it. Without a sink the frame gets a
  // null reporter and runs unreported.
  rig.platform.sink = &sink;
  ASSERT_EQ(StartResult::Started, rig.frame.Start());
  rig.frame.Reload();
  rig.frame.Pause();
  rig.frame.Reload();
  rig.frame.Resume();
  rig.frame.Shutdown();
  // A reload publishes twice: Reloading, then the state it returns to. That is Running for the
  // first reload and Paused for the second, since the pause outlasts it.
  EXPECT_EQ(std::vector<std::string>({"Running", "Reloading", "Running", "Paused", "Reloading",
                                      "Paused", "Running", "Ended"}),
            sink.states);
  EXPECT_EQ(2u, rig.platform.reporter->record().reloads);
}

TEST_F(AgentFrameTest, ExitFromTheMenuSetsTheExitEvent) {
  // Sets the event and changes nothing else itself; the worker's wait turns that signal into the
  // posted close.
  m_rig.frame.RequestExit();
  EXPECT_EQ(Calls{"SignalExit"}, m_rig.Take());
}

}  // namespace
