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
    if (runs_.empty() || line != runs_.back().line + (count_ - runs_.back().first)) {
      runs_.push_back(Run{count_, line});
    }
    ++count_;
  }

  // The line of the pattern read ordinal-th (from 0), or 0 when unknown.
  uint32_t LineOf(size_t ordinal) const {
    if (ordinal >= count_) return 0;
    size_t low = 0, high = runs_.size();
    while (high - low > 1) {
      size_t middle = (low + high) / 2;
      if (runs_[middle].first <= ordinal) {
        low = middle;
      } else {
        high = middle;
      }
    }
    return runs_[low].line + static_cast<uint32_t>(ordinal - runs_[low].first);
  }

  size_t size() const { return count_; }
  void Clear() {
    runs_ = std::vector<Run>();
    count_ = 0;
  }

 private:
  struct Run {
    uint32_t first;  // ordinal of the run's first pattern
    uint32_t line;   // its line
  };
  std::vector<Run> runs_;
  uint32_t count_ = 0;
};
