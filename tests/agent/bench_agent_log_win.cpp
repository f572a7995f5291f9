// The decision log's cost per tick under Wine: a tick that moves the hook
// between two processes with the status block and the log attached, against
// the same tick without them, in interleaved pairs.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AgentBench_win.h"
#include "AgentReporter.h"
#include "BenchGoal.h"
#include "BenchWatcher_win.h"
#include "LogFile_win.h"
#include "WineTestSupport_win.h"

namespace {

// The status block's write, into memory of this process.
class MemorySink : public StatusSink {
 public:
  void Publish(const AgentStatusRecord& record) override { PublishStatus(block, record); }
  AgentStatusBlock block{};
};

}  // namespace

int main() {
  OwnedProcess a, b;
  const std::wstring target = HostPath(TRUNDLE_TARGET_PATH);
  HWND wa = StartTarget(a, target, L"LogA");
  HWND wb = StartTarget(b, target, L"LogB");
  if (!wa || !wb) {
    printf("log cost: targets did not start\n");
    return 1;
  }
  BenchWatcher<BenchPlatform> bench;
  const Configuration& config = bench.config;
  BenchPlatform& platform = bench.platform;
  Watcher& watcher = bench.watcher;
  const std::u16string enginePath = BuiltEnginePath(TRUNDLE_ENGINE_PATH);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring logPath = std::wstring(temp) + L"trundle-bench-agent.log";
  std::u16string logPath16(logPath.begin(), logPath.end());
  DeleteFileW(logPath.c_str());
  DeleteFileW((logPath + L".1").c_str());
  TickInputs inputs{enginePath, logPath16, 0};

  Win32LogFile file(logPath16);
  DecisionLog log(file, [](uint64_t n) { return DroppedLine(LocalLogTime(), n); });
  log.Start();
  MemorySink sink;
  AgentReporter reporter(config, sink, &log, LocalLogTime);

  constexpr int kPairs = 60;
  std::vector<double> withLog, without;
  int move = 0;
  auto tick = [&](bool logged) {
    watcher.SetReport(logged ? &reporter : nullptr);
    platform.front = reinterpret_cast<WindowRef>(move++ % 2 ? wb : wa);
    double t0 = NowUs();
    watcher.OnTick(inputs);
    double t1 = NowUs();
    return watcher.state().targetWindow == platform.front ? t1 - t0 : -1;
  };
  tick(false);  // the first tick only loads
  for (int i = 0; i < kPairs; ++i) {
    // Alternating which goes first cancels a drift within the pair.
    bool logFirst = i % 2 == 0;
    double first = tick(logFirst);
    double second = tick(!logFirst);
    if (first < 0 || second < 0) {
      printf("log cost: pair %d did not hook\n", i);
      return 1;
    }
    withLog.push_back(logFirst ? first : second);
    without.push_back(logFirst ? second : first);
  }
  watcher.SetReport(nullptr);
  watcher.Unhook(true);

  // What the report itself costs the tick: one decision's line, explanation
  // and status write, without the cross-process calls around it.
  WindowMatch match = MatchWindow(config, u"C:\\apps\\agenttarget.exe", u"LogA");
  WatchDecision decision;
  decision.window = reinterpret_cast<WindowRef>(wa);
  decision.processId = a.id();
  decision.processPath = u"C:\\apps\\agenttarget.exe";
  decision.title = u"LogA";
  decision.match = &match;
  decision.outcome = WatchOutcome::Hooked;
  constexpr int kReports = 2000;
  double r0 = NowUs();
  for (int i = 0; i < kReports; ++i) reporter.Decided(decision);
  double perReport = (NowUs() - r0) / kReports;
  log.Flush();
  log.Stop();

  bench::Spread logged = bench::SpreadOf(withLog), bare = bench::SpreadOf(without);
  printf("hooked tick with the log and status: median %.0f us (spread %.0f..%.0f)\n", logged.median,
         logged.low, logged.high);
  printf("hooked tick without them (baseline): median %.0f us (spread %.0f..%.0f)\n", bare.median,
         bare.low, bare.high);
  bench::ReportGoal("log-cost-per-hooked-tick", bench::SpreadOf(bench::Ratios(withLog, without)),
                    "the same tick without the log", 1.1);
  std::string text;
  HANDLE written = CreateFileW(logPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD size = written == INVALID_HANDLE_VALUE ? 0 : GetFileSize(written, nullptr);
  if (written != INVALID_HANDLE_VALUE) CloseHandle(written);
  printf("  one report alone (line, explanation, status write): %.1f us\n", perReport);
  printf("  the log holds %lu bytes after %d logged ticks and %d reports\n",
         static_cast<unsigned long>(size), kPairs, kReports);
  DeleteFileW(logPath.c_str());
  return bench::ExitCode();
}
