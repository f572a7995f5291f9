// Benchmark figures and their goals. Every benchmark prints one line per goal
// in the same shape, which tools/bench.sh collects:
//   goal <name>: median <m>, p90 <p> (<n> rounds, <f> failed), baseline <b>,
//   goal [<pNN>] <op> <g>: met|missed
// The figure compared is the median unless the goal names a percentile. A
// failed round counts as the worst figure there is (shown as "inf" once it
// reaches a percentile), so that it misses the goal and is never dropped.
// A benchmark exits non-zero when any of its goals is missed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace bench {

enum class Bound { AtMost, AtLeast };

// One figure a round, and the rounds that gave none.
struct Rounds {
  std::vector<double> values;
  size_t failed = 0;

  void Add(double value) { values.push_back(value); }
  void Fail() { ++failed; }
  size_t Count() const { return values.size() + failed; }
};

inline double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  size_t index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(index, samples.size() - 1)];
}

// The percentile of the rounds, each failed one the worst figure for the
// bound: above every other for AtMost, below every other for AtLeast. NaN
// when there were no rounds at all.
inline double PercentileOf(const Rounds& rounds, double fraction, Bound bound = Bound::AtMost) {
  if (rounds.Count() == 0) return std::numeric_limits<double>::quiet_NaN();
  std::vector<double> all = rounds.values;
  const double worst = bound == Bound::AtMost ? std::numeric_limits<double>::infinity()
                                              : -std::numeric_limits<double>::infinity();
  all.insert(all.end(), rounds.failed, worst);
  return Percentile(all, fraction);
}

struct Spread {
  double median = 0;
  double low = 0;   // 10th percentile
  double high = 0;  // 90th percentile
  size_t rounds = 0;
};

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

// Goals missed so far; the benchmark's exit code.
inline int& MissedGoals() {
  static int missed = 0;
  return missed;
}

// The percentile's name in a goal line: "p90", "p50".
inline std::string PercentileName(double fraction) {
  return "p" + std::to_string(static_cast<int>(std::lround(fraction * 100)));
}

// Prints the goal's line: the median and p90 of the rounds, how many there
// were and failed, the baseline, and whether the percentile the goal names
// (the median unless told) is within the goal. No rounds at all miss it.
inline bool ReportGoal(const char* name, const Rounds& rounds, const std::string& baseline,
                       double goal, Bound bound = Bound::AtMost, double percentile = 0.5) {
  const double compared = PercentileOf(rounds, percentile, bound);
  const bool met =
      !std::isnan(compared) && (bound == Bound::AtMost ? compared <= goal : compared >= goal);
  if (!met) ++MissedGoals();
  const std::string which = percentile == 0.5 ? "" : PercentileName(percentile) + " ";
  std::printf(
      "goal %s: median %.3g, p90 %.3g (%zu rounds, %zu failed), baseline %s, goal %s%s %.3g: "
      "%s\n",
      name, PercentileOf(rounds, 0.5, bound), PercentileOf(rounds, 0.9, bound), rounds.Count(),
      rounds.failed, baseline.c_str(), which.c_str(), bound == Bound::AtMost ? "<=" : ">=", goal,
      met ? "met" : "missed");
  std::fflush(stdout);
  return met;
}

// The same for figures that were all measured (no failed rounds).
inline bool ReportGoal(const char* name, const std::vector<double>& values,
                       const std::string& baseline, double goal, Bound bound = Bound::AtMost,
                       double percentile = 0.5) {
  return ReportGoal(name, Rounds{values, 0}, baseline, goal, bound, percentile);
}

// The older form of a median goal from its spread; atMost tells whether the
// goal is an upper bound.
inline bool ReportGoal(const char* name, const Spread& measured, const char* baseline, double goal,
                       bool atMost = true) {
  const bool met = atMost ? measured.median <= goal : measured.median >= goal;
  if (!met) ++MissedGoals();
  std::printf(
      "goal %s: median %.3g, p90 %.3g (%zu rounds, 0 failed), baseline %s, goal %s %.3g: %s\n",
      name, measured.median, measured.high, measured.rounds, baseline, atMost ? "<=" : ">=", goal,
      met ? "met" : "missed");
  std::fflush(stdout);
  return met;
}

inline int ExitCode() { return MissedGoals() == 0 ? 0 : 1; }

}  // namespace bench
