// Benchmark figures and their goals. Every benchmark prints one line per goal
// in the same shape, which tools/bench.sh collects:
//   goal <name>: measured <m> (spread <lo>..<hi>, <n> rounds), baseline <b>, goal <op> <g>:
//   met|missed
// and exits non-zero when any of its goals is missed.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

struct Spread {
  double median = 0;
  double low = 0;   // 10th percentile
  double high = 0;  // 90th percentile
  size_t rounds = 0;
};

inline double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  size_t index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(index, samples.size() - 1)];
}

inline Spread SpreadOf(const std::vector<double>& samples) {
  return Spread{Percentile(samples, 0.5), Percentile(samples, 0.1), Percentile(samples, 0.9),
                samples.size()};
}

// Ratios of paired rounds (measured[i] / baseline[i]), for interleaved runs.
inline std::vector<double> Ratios(const std::vector<double>& measured,
                                  const std::vector<double>& baseline) {
  std::vector<double> ratios;
  for (size_t i = 0; i < measured.size() && i < baseline.size(); ++i) {
    if (baseline[i] > 0) ratios.push_back(measured[i] / baseline[i]);
  }
  return ratios;
}

// Goals met so far; the benchmark's exit code.
inline int& MissedGoals() {
  static int missed = 0;
  return missed;
}

// Prints the goal's line; atMost tells whether the goal is an upper bound.
inline bool ReportGoal(const char* name, const Spread& measured, const char* baseline, double goal,
                       bool atMost = true) {
  bool met = atMost ? measured.median <= goal : measured.median >= goal;
  if (!met) ++MissedGoals();
  std::printf(
      "goal %s: measured %.3g (spread %.3g..%.3g, %zu rounds), baseline %s, goal %s %.3g: %s\n",
      name, measured.median, measured.low, measured.high, measured.rounds, baseline,
      atMost ? "<=" : ">=", goal, met ? "met" : "missed");
  std::fflush(stdout);
  return met;
}

inline int ExitCode() { return MissedGoals() == 0 ? 0 : 1; }

}  // namespace bench
