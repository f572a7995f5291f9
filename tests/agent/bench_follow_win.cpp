// The agent following the front under Wine, against a baseline measured in
// the same run: a program brought to the front until the sensor is armed for
// it, from another program with a rule and from a window without one,
// switched at a random phase of the agent's tick. The agent at rest, the
// rotation and the memory are in bench_rest.
//   TRUNDLE_BENCH_LONG=1  more rounds
#include <windows.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "AgentBench_win.h"
#include "BenchGoal.h"
#include "BenchPrograms_win.h"
#include "NavChannel_win.h"
#include "WineTestSupport_win.h"

namespace {

using namespace benchprograms;

// Milliseconds from bringing the window to the front until it is armed;
// negative when it was not armed within a few seconds.
double SwitchTo(HWND window) {
  double start = NowMs();
  SetForegroundWindow(window);
  for (;;) {
    if (Armed(window)) return NowMs() - start;
    if (NowMs() - start > 5000) return -1;
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    Sleep(1);
  }
}

std::mt19937& Random() {
  static std::mt19937 random(12345);
  return random;
}

// Waits a random part of the agent's tick.
void RandomPhase() { Sleep(std::uniform_int_distribution<int>(0, 500)(Random())); }

void Foreground(Program& a, Program& b, Program& unruled) {
  const int rounds = kLong ? 60 : 20;
  bench::Rounds betweenRules, fromUnruled;
  std::vector<double> request;
  for (int i = 0; i < rounds; ++i) {
    HWND to = i % 2 ? a.window : b.window;
    // Baseline: one status request, the resolution of the measurement.
    double t0 = NowMs();
    NavRequest("status", nullptr, 500);
    request.push_back(NowMs() - t0);
    RandomPhase();
    double ms = SwitchTo(to);
    // Not armed in time: a failed round, counted as a miss.
    if (ms >= 0) {
      betweenRules.Add(ms);
    } else {
      betweenRules.Fail();
    }
  }
  for (int i = 0; i < rounds; ++i) {
    Front(unruled.window);
    RandomPhase();
    // The hook stays on the last program with a rule: switch to the other.
    double ms = SwitchTo(i % 2 ? a.window : b.window);
    if (ms >= 0) {
      fromUnruled.Add(ms);
    } else {
      fromUnruled.Fail();
    }
  }
  char baseline[96];
  snprintf(baseline, sizeof baseline, "one status request %.2f ms, tick 500 ms",
           bench::SpreadOf(request).median);
  bench::ReportGoal("foreground_to_armed_between_rules_p90_ms", betweenRules, baseline, 60,
                    bench::Bound::AtMost, 0.9);
  bench::ReportGoal("foreground_to_armed_from_no_rule_p90_ms", fromUnruled, baseline, 150,
                    bench::Bound::AtMost, 0.9);
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (!Install()) {
    printf("cannot lay out %ls\n", kInstallDir.c_str());
    return 1;
  }
  const std::wstring target = HostPath(TRUNDLE_TARGET_PATH);
  Program agent, a, b, unruled;
  if (!StartAgent(agent) || !StartTarget(a, target, L"BenchA") ||
      !StartTarget(b, target, L"BenchB") ||
      !StartTarget(unruled, kInstallDir + L"\\Unruled.exe", L"Unruled")) {
    printf("the agent or its targets did not start\n");
    return 1;
  }
  Foreground(a, b, unruled);
  return bench::ExitCode();
}
