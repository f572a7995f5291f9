// Which rule governs a window, decided by the agent's matcher, and why each
// rule before it does not fit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Configuration.h"

struct RuleMiss {
  size_t index = 0;  // into the configuration's items
  std::vector<std::string> reasons;
};

// The exclusion line that keeps the process out.
struct ExcludedBy {
  std::u16string pattern;  // lower-cased
  uint32_t line = 0;       // from 1
};

struct MatchReport {
  std::u16string baseName;  // lower-cased, as the matcher compares it
  bool isManila = false;
  std::optional<ExcludedBy> excludedBy;  // the first line in file order that excludes
  std::optional<size_t> governing;       // index into the configuration's items
  std::vector<RuleMiss> misses;          // every rule before the governing one
};

MatchReport ReportMatch(const Configuration& config, std::u16string_view exePath,
                        std::u16string_view title);

// The printed answer: the window, the exclusion or each rule's miss, and the
// governing rule with its fields. fileRules: how many of config's items came
// from the file (the rest is the default the agent adds); exclusionFile: the
// exclusion file's name.
std::string DescribeMatch(const MatchReport& match, const Configuration& config, size_t fileRules,
                          std::u16string_view title, std::u16string_view exclusionFile);
