// The status block's sequence counter and text, and the reporter that fills
// it and the decision log from the watcher's decisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AgentReporter.h"
#include "AgentStatus.h"
#include "FakeNavSensor.h"
#include "FakeWatcherPlatform.h"
#include "Items.h"
#include "MemoryLogFile.h"
#include "Watcher.h"

namespace {

// Writes through the real PublishStatus into a block in this process, so the tests read it back
// with ReadStatus just as a reader of the agent's block would.
class BlockSink : public StatusSink {
 public:
  void Publish(const AgentStatusRecord& record) override {
    PublishStatus(block, record);
    ++published;
  }
  AgentStatusBlock block{};
  int published = 0;
};

// A clock that stands still, so whole log lines can be compared as text. Minute 5, second 9 and
// millisecond 42 also show the zero padding: 10:05:09.042.
LogTime FixedTime() { return LogTime{2026, 12, 22, 10, 5, 9, 42}; }

}  // namespace

// One thread publishes while this one reads without a lock between them. Each record carries the
// same number in four counters and a title chosen by its parity, so a mixture of two records shows
// up as unequal counters or as a title that belongs to the other parity.
TEST(AgentStatusBlock, ReadersNeverSeeAHalfWrittenRecord) {
  AgentStatusBlock block{};
  AgentStatusRecord record{};
  EXPECT_FALSE(ReadStatus(block, &record)) << "nothing published yet";

  std::atomic<bool> done{false};
  std::thread writer([&] {
    AgentStatusRecord r{};
    for (uint32_t i = 1; i <= 20000; ++i) {
      r.hooks = r.unhooks = r.failures = r.reloads = i;
      // The two titles differ in length, 11 characters against 4, so a title mixed from two
      // records would match neither.
      SetStatusText(r.title, i % 2 ? u"odd odd odd" : u"even");
      PublishStatus(block, r);
    }
    // Set after the last publish, so the reading loop overlaps the writing and still comes to an
    // end.
    done = true;
  });
  int reads = 0;
  while (!done) {
    AgentStatusRecord seen{};
    // A refused read is no failure here: the writer may not have published yet or may be in the
    // middle of a record. The loop simply tries again.
    if (!ReadStatus(block, &seen)) continue;
    ++reads;
    ASSERT_EQ(seen.hooks, seen.reloads);
    ASSERT_EQ(seen.hooks, seen.unhooks);
    ASSERT_EQ(std::u16string(seen.hooks % 2 ? u"odd odd odd" : u"even"),
              std::u16string(seen.title));
  }
  writer.join();
  // With the writer joined nothing can disturb the read, so it has to succeed and give the last
  // record, number 20000.
  ASSERT_TRUE(ReadStatus(block, &record));
  EXPECT_EQ(20000u, record.hooks);
  // The record itself is still whole; the wrong magic alone must make the reader refuse it.
  block.magic = 0;
  EXPECT_FALSE(ReadStatus(block, &record)) << "not the agent's block";
}

// A block of another layout (an earlier agent's: version 2 ended with the
// agent's process, 2224 bytes) is not read as this one.
TEST(AgentStatusBlock, ABlockOfAnotherLayoutIsNotRead) {
  struct Case {
    const char* what;
    uint32_t magic, version, size;
    bool read;
  };
  const Case cases[] = {
      {"this layout", kAgentStatusMagic, kAgentStatusVersion, sizeof(AgentStatusBlock), true},
      {"another magic", 0x54415454, kAgentStatusVersion, sizeof(AgentStatusBlock), false},
      {"version 2", kAgentStatusMagic, 2, sizeof(AgentStatusBlock), false},
      {"version 2's size", kAgentStatusMagic, kAgentStatusVersion, 2224, false},
      {"an earlier version", kAgentStatusMagic, 1, sizeof(AgentStatusBlock), false},
  };
  for (const Case& c : cases) {
    AgentStatusBlock block{};
    AgentStatusRecord written{};
    written.hooks = 7;
    PublishStatus(block, written);
    block.magic = c.magic;
    block.version = c.version;
    block.size = c.size;
    AgentStatusRecord record{};
    EXPECT_EQ(c.read, ReadStatus(block, &record)) << c.what;
  }
}

// A watcher on the scripted platform, reporting to a status block and a log
// in memory.
struct ReporterRig {
  ReporterRig()
      : log(file, [](uint64_t n) { return std::to_string(n) + " lost\n"; }),
        reporter(config, sink, &log, FixedTime),
        watcher(platform, sensor, config, files) {
    platform.processPaths = {{2, u"C:\\apps\\Editor.exe"},
                             {4, u"C:\\apps\\quiet.exe"},
                             {5, u"C:\\apps\\secret.exe"},
                             {6, u"C:\\apps\\nothing.exe"}};
    config.items = {Item(u"nothing", u"", 1), Item(u"quiet", u"", 0, 0), Item(u"edit", u"", 1, 2)};
    config.exclusions = {u"secret"};
    config.exclusionLines.Add(3);
    config.settingsPath = u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\settings.dss";
    config.exclusionPath = u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\no_process.txt";
    reporter.SetLogPath(u"C:\\users\\ann\\AppData\\Local\\Trundle\\TrundleAgent.log");
    platform.AddWindow(21, 2, u"Document \"one\"");
    platform.AddWindow(22, 2, u"Two");
    platform.AddWindow(41, 4, u"Quiet");
    platform.AddWindow(51, 5, u"Secret");
    platform.AddWindow(61, 6, u"Nothing");
    platform.AddWindow(71, 7, u"Unopened");
    watcher.SetReport(&reporter);
    log.Start();
  }

  // Runs a single tick by hand with the given window in front. No timer is involved, so a test
  // decides which windows the watcher sees and how often.
  void Tick(WindowRef window) {
    platform.front = window;
    watcher.OnTick(TickInputs{u"C:\\t\\TrundleAgent.dll", u"C:\\t\\TrundleAgent.log", 0});
  }

  // The flush has to come before the read, so that the lines already handed to the log are in the
  // text that is compared.
  std::string Logged() {
    log.Flush();
    return file.Text();
  }

  // Uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value; a
  // refused read is reported and the test goes on.
  AgentStatusRecord Status() {
    AgentStatusRecord record{};
    EXPECT_TRUE(ReadStatus(sink.block, &record));
    return record;
  }

  MemoryLogFile file;
  DecisionLog log;
  Configuration config;
  BlockSink sink;
  AgentReporter reporter;
  FakeWatcherPlatform platform;
  FakeNavSensor sensor{platform.calls};
  StampFiles files;
  Watcher watcher;
};

// The rig is a base class rather than the fixture itself so that a plain TEST can also build one
// for each of its cases.
class ReporterTest : public ::testing::Test, public ReporterRig {};

// Window 21 is hooked first and keeps its hook while 51, 41 and 71 are in front, since none of
// them gets as far as a new hook. It is released when 22 is to be hooked, so its "unhooked" line
// stands directly before the line for 22.
TEST_F(ReporterTest, EachDecisionIsOneLineThatSaysWhy) {
  reporter.Started(1);
  Tick(21);
  Tick(51);
  Tick(41);
  Tick(71);
  // Scripted for window 22 alone. The old hook is already gone when this call fails, so the exit
  // line counts 1 hook and 2 failures: the unopened process 7 and this one.
  platform.failing.insert("Set p2 w22");
  Tick(22);
  reporter.Reloaded();
  reporter.Exiting();
  const std::string stamp = "2026-12-22 10:05:09.042 ";
  // Windows are written in hexadecimal: 21 is 0x15, 51 is 0x33, 41 is 0x29, 71 is 0x47 and 22 is
  // 0x16. The brackets hold the rows tried before the one that matched, each with its reason.
  const std::string expected =
      stamp + "start: process 1, 3 items, 1 exclusions\n" + stamp +
      "window 0x15 process 2 editor.exe title \"Document \\\"one\\\"\": row 3 (process \"edit\" "
      "window \"\" "
      "rotation line-vertical cw-key 0/0x00000000 ccw-key 0/0x00000000 min-repeat 0 touch "
      "always-on "
      "auto-repeat 0): hooked [row 1: process pattern not in the process name; row 2: process "
      "pattern not in "
      "the process name]\n" +
      stamp +
      "window 0x33 process 5 secret.exe title \"Secret\": excluded by no_process.txt line 3: not "
      "hooked\n" +
      stamp +
      "window 0x29 process 4 quiet.exe title \"Quiet\": row 2 (process \"quiet\" window \"\" "
      "rotation ignore "
      "cw-key 0/0x00000000 ccw-key 0/0x00000000 min-repeat 0 touch always-off auto-repeat 0): not "
      "hooked (the "
      "row asks for nothing) [row 1: process pattern not in the process name]\n" +
      stamp + "window 0x47 process 7 failed open-process error 0\n" + stamp +
      "window 0x15: unhooked\n" + stamp +
      "window 0x16 process 2 editor.exe title \"Two\": row 3 (process \"edit\" window \"\" "
      "rotation line-vertical cw-key 0/0x00000000 ccw-key 0/0x00000000 min-repeat 0 touch "
      "always-on "
      "auto-repeat 0): failed set-for-window failed at call error 0 [row 1: process pattern not in "
      "the "
      "process name; "
      "row 2: process pattern not in the process name]\n" +
      stamp + "reload: 3 items, 1 exclusions\n" + stamp + "exit: 1 hooks, 2 failures\n";
  EXPECT_EQ(expected, Logged());
}

TEST_F(ReporterTest, AWindowThatChangesNothingIsToldOnceWhileItStays) {
  for (int i = 0; i < 5; ++i) Tick(41);
  for (int i = 0; i < 3; ++i) Tick(71);
  Tick(41);
  // As the frame reloads: the watcher lets go of what it held first.
  watcher.Unhook(true);
  reporter.Reloaded();
  Tick(41);
  std::string text = Logged();
  size_t quiet = 0;
  for (size_t at = text.find("\"Quiet\""); at != std::string::npos;
       at = text.find("\"Quiet\"", at + 1))
    ++quiet;
  EXPECT_EQ(3u, quiet) << text;
  EXPECT_EQ(1u, Status().failures) << "the unopened process counted once";
}

// The hooked window's title is followed on the ticks in the status, without
// a log line, with the periodic checks of every fifth tick; a tick that
// finds it unchanged publishes nothing, and the ticks in between do not read
// it at all.
TEST_F(ReporterTest, TheHookedWindowsTitleIsFollowedOnTheTicks) {
  Tick(21);
  ASSERT_EQ(21u, Status().hookedWindow);
  const std::string logged = Logged();
  const int published = sink.published;
  for (int tick = 0; tick < 5; ++tick) Tick(21);
  EXPECT_EQ(published, sink.published);
  platform.windows[21].title = u"Document \"one\" (changed)";
  const int reads = platform.titleReads;
  for (int tick = 0; tick < 5; ++tick) Tick(21);
  EXPECT_EQ(std::u16string(u"Document \"one\" (changed)"), Status().title);
  EXPECT_EQ(reads + 1, platform.titleReads) << "read once in five ticks";
  for (int tick = 0; tick < 5; ++tick) Tick(21);
  EXPECT_EQ(published + 1, sink.published);
  EXPECT_EQ(logged, Logged());
}

// A failure met again on every try is told once, in the log and the counts,
// while its window stays in front, and again when the window comes back. A
// process that can never be hooked is not even tried again meanwhile.
TEST(ReporterRepeats, AFailureMetOnEveryTryIsToldOnce) {
  struct Case {
    const char* what;
    std::set<std::string> FakeWatcherPlatform::*outcome;
    long loadsWhileInFront;
  };
  for (Case c : {Case{"LoadLibraryW gave no module", &FakeWatcherPlatform::failing, 6},
                 Case{"not of the agent's kind", &FakeWatcherPlatform::foreign, 1}}) {
    SCOPED_TRACE(c.what);
    ReporterRig rig;
    (rig.platform.*c.outcome).insert("Load p2");
    for (int tick = 0; tick < 6; ++tick) rig.Tick(21);
    auto count = [](const std::vector<std::string>& lines, const std::string& text) {
      return std::count(lines.begin(), lines.end(), text);
    };
    EXPECT_EQ(c.loadsWhileInFront, count(rig.platform.calls, "Load p2"));
    auto failures = [&] {
      std::string text = rig.Logged();
      long n = 0;
      for (size_t at = text.find(": failed load-engine"); at != std::string::npos;
           at = text.find(": failed load-engine", at + 1))
        ++n;
      return n;
    };
    EXPECT_EQ(1, failures()) << rig.Logged();
    EXPECT_EQ(1u, rig.Status().failures);
    rig.Tick(41);
    rig.Tick(21);
    EXPECT_EQ(2, failures()) << rig.Logged();
    EXPECT_EQ(2u, rig.Status().failures);
    EXPECT_EQ(c.loadsWhileInFront + 1, count(rig.platform.calls, "Load p2"));
  }
}

TEST_F(ReporterTest, StatusFollowsTheFrontTheHookAndTheCounts) {
  reporter.Started(716);
  EXPECT_EQ(716u, Status().agentProcessId) << "the writer from the first record on";
  Tick(21);
  AgentStatusRecord s = Status();
  EXPECT_EQ(716u, s.agentProcessId);
  EXPECT_EQ(static_cast<uint32_t>(AgentRunState::Running), s.runState);
  EXPECT_EQ(21u, s.frontWindow);
  EXPECT_EQ(std::u16string(u"editor.exe"), s.processName);
  EXPECT_EQ(std::u16string(u"Document \"one\""), s.title);
  EXPECT_EQ(static_cast<uint32_t>(StatusVerdict::Row), s.verdict);
  EXPECT_EQ(2u, s.row);
  EXPECT_EQ(0, std::memcmp(&config.items[2], &s.item, sizeof s.item));
  EXPECT_EQ(21u, s.hookedWindow);
  EXPECT_EQ(kArmedRotation | kArmedTouch, s.modesArmed);
  EXPECT_EQ(1u, s.hooks);

  Tick(51);
  s = Status();
  EXPECT_EQ(static_cast<uint32_t>(StatusVerdict::Excluded), s.verdict);
  EXPECT_EQ(3u, s.excludedLine);
  EXPECT_EQ(21u, s.hookedWindow) << "the hook stays where it was";

  platform.hanging.insert("Load p4");
  config.items[1].rotationAction = 1;
  Tick(41);
  s = Status();
  EXPECT_EQ(1u, s.unhooks);
  EXPECT_EQ(0u, s.hookedWindow);
  EXPECT_EQ(static_cast<uint32_t>(WatchStep::LoadEngine), s.failureStep);
  EXPECT_EQ(static_cast<uint32_t>(RemoteOutcome::TimedOut), s.failureOutcome);
  EXPECT_EQ(static_cast<uint32_t>(RemoteStep::Wait), s.failureCallStep);
  EXPECT_EQ(41u, s.failureWindow);
  EXPECT_EQ(1u, s.failures);

  reporter.Reloading();
  EXPECT_EQ(static_cast<uint32_t>(AgentRunState::Reloading), Status().runState);
  reporter.Reloaded();
  s = Status();
  EXPECT_EQ(static_cast<uint32_t>(AgentRunState::Running), s.runState);
  EXPECT_EQ(1u, s.reloads);
  EXPECT_EQ(3u, s.items);
  EXPECT_EQ(1u, s.exclusions);

  const std::string text = FormatAgentStatus(s);
  EXPECT_EQ(
      "agent: running\n"
      "front: window 0x29 process 4 quiet.exe title \"Quiet\"\n"
      "rule: row 2 (process \"quiet\" window \"\" rotation line-vertical cw-key 0/0x00000000 "
      "ccw-key "
      "0/0x00000000 min-repeat 0 touch always-off auto-repeat 0)\n"
      "hooked: none\n"
      "last failure: load-engine timed out at wait error 0, window 0x29\n"
      "counts: 1 hooks, 1 unhooks, 1 failures, 1 reloads\n"
      "configuration: 3 items, 1 exclusions\n"
      "settings file: C:\\users\\ann\\AppData\\Roaming\\Trundle\\settings.dss\n"
      "exclusion file: C:\\users\\ann\\AppData\\Roaming\\Trundle\\no_process.txt\n"
      "log: C:\\users\\ann\\AppData\\Local\\Trundle\\TrundleAgent.log\n",
      text);
}

// A failure names the watcher's step and, as the cross-process layer
// answered it, how the call ended, at which of its own steps and with which
// error code; the log line and the status block say the same.
TEST(ReporterFailures, NameTheStepAndHowTheCallEnded) {
  using Outcomes = std::set<std::string> FakeWatcherPlatform::*;
  struct Case {
    const char* what;
    std::vector<std::pair<Outcomes, std::string>> scripts;  // set after the first ticks
    std::vector<WindowRef> firstTicks, ticks;
    std::vector<std::string> logged;  // in this order in the log
    const char* statusLine;
    WatchStep step;
    RemoteOutcome outcome;
    RemoteStep callStep;
    uint32_t error, failures;
  };
  const Case cases[] = {
      {"the load failed on its way",
       {{&FakeWatcherPlatform::broken, "Load p2"}},
       {},
       {21},
       {"\"Document \\\"one\\\"\": row 3 ", ": failed load-engine failed at set hook error 8 ["},
       "last failure: load-engine failed at set hook error 8, window 0x15",
       WatchStep::LoadEngine,
       RemoteOutcome::Failed,
       RemoteStep::SetHook,
       8,
       1},
      {"the process ended before the load",
       {{&FakeWatcherPlatform::gone, "Load p2"}},
       {},
       {21},
       {": failed load-engine process gone at send error 0 ["},
       "last failure: load-engine process gone at send error 0, window 0x15",
       WatchStep::LoadEngine,
       RemoteOutcome::ProcessGone,
       RemoteStep::Send,
       0,
       1},
      {"LoadLibraryW gave no module",
       {{&FakeWatcherPlatform::failing, "Load p2"}},
       {},
       {21},
       {": failed load-engine failed at call error 0 ["},
       "last failure: load-engine failed at call error 0, window 0x15",
       WatchStep::LoadEngine,
       RemoteOutcome::Failed,
       RemoteStep::Call,
       0,
       1},
      {"a 32-bit program while the 32-bit helper is not running",
       {{&FakeWatcherPlatform::narrow, "p2"}, {&FakeWatcherPlatform::helperless, "Load p2"}},
       {},
       {21},
       {"\"Document \\\"one\\\"\": row 3 ",
        ": not hooked: 32-bit program: the 32-bit helper is not running ["},
       "last failure: 32-bit program: the 32-bit helper is not running, window 0x15",
       WatchStep::LoadEngine,
       RemoteOutcome::Failed,
       RemoteStep::Helper,
       0,
       1},
      {"a 32-bit program whose helper did not answer",
       {{&FakeWatcherPlatform::narrow, "p2"}, {&FakeWatcherPlatform::helperHung, "Set p2 w21"}},
       {},
       {21},
       {": not hooked: 32-bit program: the 32-bit helper did not answer in time ["},
       "last failure: 32-bit program: the 32-bit helper did not answer in time, window 0x15",
       WatchStep::SetForWindow,
       RemoteOutcome::TimedOut,
       RemoteStep::Helper,
       0,
       1},
      {"a 32-bit program that did not answer the helper",
       {{&FakeWatcherPlatform::narrow, "p2"}, {&FakeWatcherPlatform::hanging, "Set p2 w21"}},
       {},
       {21},
       {": failed set-for-window timed out at wait error 0 (32-bit program, through the 32-bit "
        "helper) ["},
       "last failure: set-for-window timed out at wait error 0, window 0x15",
       WatchStep::SetForWindow,
       RemoteOutcome::TimedOut,
       RemoteStep::Wait,
       0,
       1},
      {"SetForWindow did not answer",
       {{&FakeWatcherPlatform::hanging, "Set p2 w21"}},
       {},
       {21},
       {": failed set-for-window timed out at wait error 0 ["},
       "last failure: set-for-window timed out at wait error 0, window 0x15",
       WatchStep::SetForWindow,
       RemoteOutcome::TimedOut,
       RemoteStep::Wait,
       0,
       1},
      {"the unhook made with the next hook in the same process failed with it",
       {{&FakeWatcherPlatform::broken, "Unset p2"}},
       {21},
       {22},
       {"window 0x15: unhooked (failed at set hook error 8)\n", "\"Two\": row 3 ",
        ": failed set-for-window failed at set hook error 8 ["},
       "last failure: set-for-window failed at set hook error 8, window 0x16",
       WatchStep::SetForWindow,
       RemoteOutcome::Failed,
       RemoteStep::SetHook,
       8,
       2},
      {"the unhook in the process left behind did not answer",
       {{&FakeWatcherPlatform::hanging, "Unset p2"}},
       {21},
       {61},
       {"window 0x15: unhooked (timed out at wait error 0)\n",
        "nothing.exe title \"Nothing\": row 1 ", ": hooked\n"},
       "last failure: unset-for-window timed out at wait error 0, window 0x15",
       WatchStep::UnsetForWindow,
       RemoteOutcome::TimedOut,
       RemoteStep::Wait,
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReporterRig rig;
    for (WindowRef w : c.firstTicks) rig.Tick(w);
    for (const auto& script : c.scripts) (rig.platform.*script.first).insert(script.second);
    for (WindowRef w : c.ticks) rig.Tick(w);
    const std::string text = rig.Logged();
    size_t at = 0;
    for (const std::string& part : c.logged) {
      at = text.find(part, at);
      ASSERT_NE(std::string::npos, at) << part << "\nin\n" << text;
    }
    AgentStatusRecord s = rig.Status();
    EXPECT_EQ(static_cast<uint32_t>(c.step), s.failureStep);
    EXPECT_EQ(static_cast<uint32_t>(c.outcome), s.failureOutcome);
    EXPECT_EQ(static_cast<uint32_t>(c.callStep), s.failureCallStep);
    EXPECT_EQ(c.error, s.failureError);
    EXPECT_EQ(c.failures, s.failures);
    EXPECT_NE(std::string::npos, FormatAgentStatus(s).find(std::string(c.statusLine) + "\n"))
        << FormatAgentStatus(s);
  }
}

// A 32-bit program's hook is named as one, in the log and in the status.
TEST_F(ReporterTest, A32BitProgramIsHookedThroughTheHelper) {
  platform.narrow = {"p2"};
  Tick(21);
  EXPECT_NE(std::string::npos,
            Logged().find(": hooked (32-bit program, through the 32-bit helper) ["))
      << Logged();
  AgentStatusRecord s = Status();
  EXPECT_NE(std::string::npos,
            FormatAgentStatus(s).find("hooked: window 0x15, modes armed: 4 5, 32-bit program, "
                                      "through the 32-bit helper\n"))
      << FormatAgentStatus(s);
  platform.narrow.clear();
  Tick(61);
  EXPECT_NE(std::string::npos, FormatAgentStatus(Status()).find("modes armed: 4 5\n"));
}

// The process that cannot be opened gives OpenProcess's own error code.
TEST_F(ReporterTest, AProcessThatCannotBeOpenedGivesItsErrorCode) {
  platform.openError = 5;
  Tick(71);
  EXPECT_EQ("2026-12-22 10:05:09.042 window 0x47 process 7 failed open-process error 5\n",
            Logged());
  AgentStatusRecord s = Status();
  EXPECT_EQ(static_cast<uint32_t>(WatchStep::OpenProcess), s.failureStep);
  EXPECT_EQ(5u, s.failureError);
  // Opening the process is not a cross-process call with steps of its own, so the text has no "at"
  // part, unlike the load-engine and set-for-window failures.
  EXPECT_NE(std::string::npos,
            FormatAgentStatus(s).find("last failure: open-process failed error 5, window 0x47\n"));
}

TEST(DecisionLines, EachEntryStaysOnOneLine) {
  const struct {
    std::u16string title;
    const char* shown;
  } cases[] = {
      {u"plain", "\"plain\""},
      {u"two\nlines\r", "\"two\\x0Alines\\x0D\""},
      {u"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {u"\u65e5\u672c \U0001F600", "\"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\""},
  };
  for (const auto& c : cases) {
    WatchDecision d;
    d.window = 0x2A;
    d.processId = 9;
    d.title = c.title;
    WindowMatch match;
    match.baseName = u"a.exe";
    d.match = &match;
    std::string line = DecisionLine(FixedTime(), d, {});
    EXPECT_EQ(std::string("2026-12-22 10:05:09.042 window 0x2A process 9 a.exe title ") + c.shown +
                  ": no row: not hooked\n",
              line);
  }
}

// A line names the first rows before the governing one with their reasons
// and counts the rest by reason, so that it stays short however long the
// list.
TEST(DecisionLines, EarlierRowsAreNamedUpToABoundAndTheRestCounted) {
  using M = RowMiss;
  const std::string p = "process pattern not in the process name";
  const std::vector<M> eight(kEarlierRowsNamed, M::Process);
  std::string eightNamed;
  for (size_t i = 1; i <= kEarlierRowsNamed; ++i)
    eightNamed += (i > 1 ? "; row " : "row ") + std::to_string(i) + ": " + p;
  auto with = [&](std::vector<M> rows, std::initializer_list<std::pair<M, size_t>> more) {
    for (const auto& [miss, count] : more) rows.insert(rows.end(), count, miss);
    return rows;
  };
  const struct {
    const char* what;
    std::vector<M> earlier;
    std::string text;
  } cases[] = {
      {"none", {}, ""},
      {"one", {M::Title}, "row 1: window pattern not in the title"},
      {"as many as are named", eight, eightNamed},
      {"one more", with(eight, {{M::NotARecord, 1}}),
       eightNamed + "; and 1 more row: 1 not a valid record"},
      {"every reason, counted in a fixed order",
       with(eight, {{M::NotARecord, 2}, {M::Title, 3}, {M::ProcessAndTitle, 4}, {M::Process, 5}}),
       eightNamed + "; and 14 more rows: 5 " + p +
           ", 3 window pattern not in the title, 4 neither pattern fits, 2 not a valid record"},
      {"a hundred thousand", with(eight, {{M::Process, 99990}, {M::NotARecord, 2}}),
       eightNamed + "; and 99992 more rows: 99990 " + p + ", 2 not a valid record"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, EarlierRowsText(c.earlier)) << c.what;
  }
}

TEST(DecisionLines, ADecisionLineStaysShortWithAHundredThousandRows) {
  ItemRecord item = Item(u"notepad", u"", 1);
  WatchDecision d;
  d.window = 0x2A;
  d.processId = 9;
  d.title = u"Untitled - Notepad";
  d.outcome = WatchOutcome::Hooked;
  d.armed = true;
  WindowMatch match;
  match.baseName = u"notepad.exe";
  match.row = 100000;
  match.item = &item;
  d.match = &match;
  std::vector<RowMiss> earlier(100000, RowMiss::Process);
  const std::string line = DecisionLine(FixedTime(), d, earlier);
  EXPECT_LT(line.size(), 1024u) << line.substr(0, 1024);
  EXPECT_EQ(0u, line.find("2026-12-22 10:05:09.042 window 0x2A process 9 notepad.exe title "
                          "\"Untitled - Notepad\": row 100001 (process \"notepad\""))
      << line;
  EXPECT_NE(std::string::npos,
            line.find(": hooked [row 1: process pattern not in the process name; row 2: "))
      << line;
  EXPECT_NE(std::string::npos,
            line.find("; and 99992 more rows: 99992 process pattern not in the process name]\n"))
      << line;

  // The longest of every part: patterns that fill their fields and a title
  // of control characters (four bytes each when escaped), a process name of
  // three-byte characters, every reason among the rows counted.
  for (char16_t& c : item.processPattern) c = u'\x01';
  for (char16_t& c : item.windowPattern) c = u'\x01';
  const std::u16string title(259, u'\x01');
  d.title = title;
  match.baseName = std::u16string(260, u'\u65e5');
  for (size_t i = 0; i < earlier.size(); ++i) earlier[i] = static_cast<RowMiss>(1 + i % 4);
  const std::string longest = DecisionLine(FixedTime(), d, earlier);
  EXPECT_LT(longest.size(), 5u * 1024u);
  EXPECT_EQ(1u, static_cast<size_t>(std::count(longest.begin(), longest.end(), '\n')));
}

// A trace line of a failing platform call, as the agent's log keeps it.
TEST(DecisionLines, ATraceLineIsTheTimeAndTheTraceText) {
  EXPECT_EQ(
      "2026-12-22 10:05:09.042 trace: CreateFileMappingW failed: error 6 (0x00000006) at "
      "StatusMemory_win.cpp:12\n",
      TraceLogLine(FixedTime(),
                   "CreateFileMappingW failed: error 6 (0x00000006) at StatusMemory_win.cpp:12"));
}

TEST_F(ReporterTest, PausedStaysPausedAcrossAReload) {
  reporter.Started(1);
  reporter.SetPaused(true);
  EXPECT_EQ(static_cast<uint32_t>(AgentRunState::Paused), Status().runState);
  // A reload must not start a paused agent again; it ends in Running only when the agent was not
  // paused.
  reporter.Reloaded();
  EXPECT_EQ(static_cast<uint32_t>(AgentRunState::Paused), Status().runState);
  // Position 0, so the state is the first line of the text.
  EXPECT_EQ(0u, FormatAgentStatus(Status()).find("agent: paused\n"));
  reporter.SetPaused(false);
  EXPECT_EQ(static_cast<uint32_t>(AgentRunState::Running), Status().runState);
}
