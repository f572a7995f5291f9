// Why a window gets the item it gets: the same decision as MatchWindow, with
// the exclusion line that keeps the process out, or the row that governs and
// the reason each earlier row did not fit. For the agent's log and status and
// the editor's status bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Configuration.h"

// Why a row did not fit; Fits for the governing row.
enum class RowMiss : uint8_t { Fits, Process, Title, ProcessAndTitle, NotARecord };

struct MatchExplanation {
  std::u16string baseName;  // lower-cased
  bool isManila = false;
  bool excluded = false;
  uint32_t excludedLine = 0;  // the first line of no_process.txt that excludes it
  long row = -1;              // the governing row, -1 for none
  // One entry per row before the governing row (every row when none fits);
  // empty when the process is excluded.
  std::vector<RowMiss> earlier;
};

// Rows are asked for by index; a null row (no valid record) never fits.
using RowSource = std::function<const ItemRecord*(size_t row)>;

MatchExplanation ExplainMatch(const Configuration& exclusions, size_t rowCount,
                              const RowSource& rowAt, std::u16string_view exePath,
                              std::u16string_view title);
// Over the configuration's own item store, as the agent matches.
MatchExplanation ExplainMatch(const Configuration& config, std::u16string_view exePath,
                              std::u16string_view title);

RowMiss WhyRowMisses(const ItemRecord* item, std::u16string_view lowerBaseName,
                     std::u16string_view title);
const char* RowMissText(RowMiss miss);
