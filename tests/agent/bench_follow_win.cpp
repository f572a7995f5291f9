// The agent following the front under Wine, against a baseline measured in
// the same run: a program brought to the front until the sensor is armed for
// it, from another program with a rule, from a window without one and from
// the desktop,
// switched after a random dwell, at a random phase of the agent's tick and
// of its poll. The agent at rest, the rotation and the memory are in
// bench_rest.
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
double SwitchTo(HWND window, double start = NowMs()) {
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

// Milliseconds drawn evenly from [low, high].
int RandomMs(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random()); }

// The longest the agent polls fast after the front changed; the unruled side
// stays in front longer, as a user who reads there does.
constexpr int kFastSpanMs = 2000;

// The time to armed of each switch; a switch not armed in time is a failed
// round, told here and counted in the goal line.
void AddSwitch(bench::Rounds& rounds, const char* what, int round, double ms) {
  if (ms >= 0) {
    rounds.Add(ms);
  } else {
    printf("  %s, switch %d: not armed within 5 s\n", what, round + 1);
    rounds.Fail();
  }
}

void Foreground(Program& a, Program& b, Program& unruled) {
  // Each switch comes after a random dwell, and so at a random phase of the
  // agent's 500 ms tick and of its poll.
  const int rounds = kLong ? 80 : 40;
  bench::Rounds betweenRules, fromUnruled;
  std::vector<double> request, dwell;
  for (int i = 0; i < rounds; ++i) {
    // Baseline: one status request, the resolution of the measurement.
    double t0 = NowMs();
    NavRequest("status", nullptr, 500);
    request.push_back(NowMs() - t0);
    Sleep(RandomMs(0, 1500));
    AddSwitch(betweenRules, "between rules", i, SwitchTo(i % 2 ? a.window : b.window));
  }
  for (int i = 0; i < rounds; ++i) {
    Front(unruled.window);
    const int ms = kFastSpanMs + RandomMs(200, 3000);
    dwell.push_back(ms);
    Sleep(ms);
    // The hook stays on the last program with a rule: switch to the other.
    AddSwitch(fromUnruled, "from no rule", i, SwitchTo(i % 2 ? a.window : b.window));
  }
  // From the desktop: every window of the run hidden, so that the shell's
  // own window is in front (under Wine its tray's; minimized windows stay in
  // front there), then one program shown and brought to the front.
  bench::Rounds fromDesktop;
  for (int i = 0; i < rounds; ++i) {
    HWND next = i % 2 ? a.window : b.window;
    for (HWND window : {a.window, b.window, unruled.window}) ShowWindow(window, SW_HIDE);
    const bool onDesktop = WaitUntil([&] {
      HWND front = GetForegroundWindow();
      return front != a.window && front != b.window && front != unruled.window;
    });
    if (i == 0) {
      wchar_t name[64] = L"none";
      if (HWND front = GetForegroundWindow()) GetClassNameW(front, name, 64);
      printf("  the desktop's front window: %ls\n", name);
    }
    Sleep(kFastSpanMs + RandomMs(200, 3000));
    const double start = NowMs();
    ShowWindow(next, SW_SHOW);
    const double armed = SwitchTo(next, start);
    if (onDesktop) {
      AddSwitch(fromDesktop, "from the desktop", i, armed);
    } else {
      // Not the case measured: a miss, never dropped.
      printf("  from the desktop, switch %d: a window of the run stayed in front\n", i + 1);
      fromDesktop.Fail();
    }
  }
  for (HWND window : {a.window, b.window, unruled.window}) ShowWindow(window, SW_SHOW);
  char baseline[160];
  snprintf(baseline, sizeof baseline,
           "one status request %.2f ms; the unruled window in front %.1f..%.1f s first",
           bench::Percentile(request, 0.5), bench::Percentile(dwell, 0) / 1000,
           bench::Percentile(dwell, 1) / 1000);
  bench::ReportGoal("foreground_to_armed_between_rules_p90_ms", betweenRules, baseline, 60,
                    bench::Bound::AtMost, 0.9);
  bench::ReportGoal("foreground_to_armed_from_no_rule_p90_ms", fromUnruled, baseline, 150,
                    bench::Bound::AtMost, 0.9);
  printf("  from no rule: max %.0f ms; aim p90 <= 60 ms\n", bench::PercentileOf(fromUnruled, 1.0));
  bench::ReportGoal("foreground_to_armed_from_the_desktop_p90_ms", fromDesktop, baseline, 150,
                    bench::Bound::AtMost, 0.9);
  printf("  from the desktop: max %.0f ms\n", bench::PercentileOf(fromDesktop, 1.0));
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
