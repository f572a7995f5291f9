// The line of "no_process.txt" that each exclusion pattern came from, so that
// a decision can name it. Patterns are counted in the order they were read;
// patterns read from consecutive lines share one entry, so a long file of
// short lines costs a few bytes in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ExclusionLines {
 public:
  // The next pattern in reading order came from line (counted from 1).
  void Add(uint32_t line) {
    if (m_runs.empty() || line != m_runs.back().line + (m_count - m_runs.back().first)) {
      m_runs.push_back(Run{m_count, line});
    }
    ++m_count;
  }

  // The line of the pattern read ordinal-th (from 0), or 0 when unknown.
  uint32_t LineOf(size_t ordinal) const {
    if (ordinal >= m_count) return 0;
    size_t low = 0, high = m_runs.size();
    while (high - low > 1) {
      size_t middle = (low + high) / 2;
      if (m_runs[middle].first <= ordinal) {
        low = middle;
      } else {
        high = middle;
      }
    }
    return m_runs[low].line + static_cast<uint32_t>(ordinal - m_runs[low].first);
  }

  size_t size() const { return m_count; }
  void Clear() {
    m_runs = std::vector<Run>();
    m_count = 0;
  }

 private:
  struct Run {
    uint32_t first;  // ordinal of the run's first pattern
    uint32_t line;   // its line
  };
  std::vector<Run> m_runs;
  uint32_t m_count = 0;
};
