/*
 * Explains a window's match by walking the rows in order and noting why each one before the match
 * fails. The executable path is first reduced to a lower-case base name, and an excluded name ends
 * the work before any row is asked for. Otherwise the walk stops at the first row that fits.
 */
#include "MatchExplain.h"

RowMiss WhyRowMisses(const ItemRecord* item, std::u16string_view lowerBaseName,
                     std::u16string_view title) {
  if (!item) return RowMiss::NotARecord;
  if (ItemFits(*item, lowerBaseName, title)) return RowMiss::Fits;
  // Reached only after ItemFits refused the row; the two patterns are searched separately to tell
  // which one to blame.
  bool process = PatternOccursIn(lowerBaseName, PatternText(item->processPattern));
  bool window = PatternOccursIn(title, PatternText(item->windowPattern));
  if (!process && !window) return RowMiss::ProcessAndTitle;
  return process ? RowMiss::Title : RowMiss::Process;
}

const char* RowMissText(RowMiss miss) {
  switch (miss) {
    case RowMiss::Fits:
      return "fits";
    case RowMiss::Process:
      return "process pattern not in the process name";
    case RowMiss::Title:
      return "window pattern not in the title";
    case RowMiss::ProcessAndTitle:
      return "neither pattern fits";
    case RowMiss::NotARecord:
      return "not a valid record";
  }
  return "";
}

MatchExplanation ExplainMatch(const Configuration& exclusions, size_t rowCount,
                              const RowSource& rowAt, std::u16string_view exePath,
                              std::u16string_view title) {
  MatchExplanation result;
  result.baseName = LowerBaseName(exePath);
  result.isManila = result.baseName == kManila;
  if (IsExcluded(exclusions.exclusions, result.baseName)) {
    result.excluded = true;
    result.excludedLine = ExcludingLine(exclusions, result.baseName);
    return result;
  }
  for (size_t row = 0; row < rowCount; ++row) {
    RowMiss miss = WhyRowMisses(rowAt(row), result.baseName, title);
    if (miss == RowMiss::Fits) {
      // If rows 0 and 1 miss and row 2 fits, row becomes 2 and earlier holds two reasons.
      result.row = static_cast<long>(row);
      break;
    }
    result.earlier.push_back(miss);
  }
  return result;
}

MatchExplanation ExplainMatch(const Configuration& config, std::u16string_view exePath,
                              std::u16string_view title) {
  // Capturing config by reference is enough, because the row source is used only while this call
  // runs.
  return ExplainMatch(
      config, config.items.size(), [&](size_t row) { return &config.items[row]; }, exePath, title);
}
