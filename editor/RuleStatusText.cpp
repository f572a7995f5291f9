#include "RuleStatusText.h"

#include "TrundleNames.h"

MatchExplanation ExplainRows(const ItemRows& rows, const Configuration& exclusions,
                             const SeenWindow& window) {
  return ExplainMatch(
      exclusions, static_cast<size_t>(rows.Count()),
      [&](size_t row) -> const ItemRecord* {
        const ItemRecord* block = rows.Block(static_cast<int>(row));
        return IsValidRecord(block) ? block : nullptr;
      },
      window.exePath, window.title);
}

std::u16string RuleStatusText(const ItemRows& rows, const SeenWindow& window,
                              const MatchExplanation& why) {
  if (!window.seen) return u"No other program's window has been in front yet";
  std::u16string text = why.baseName.empty() ? u"?" : why.baseName;
  text += u" \"" + window.title + u"\": ";
  if (why.excluded) {
    std::string line = std::to_string(why.excludedLine);
    return text + u"excluded (" TRUNDLE_EXCLUSION_FILE " line " +
           std::u16string(line.begin(), line.end()) + u")";
  }
  if (why.row < 0) return text + u"no row fits";
  std::string row = std::to_string(why.row + 1);
  return text + u"row " + std::u16string(row.begin(), row.end()) + u" " +
         rows.Text(static_cast<int>(why.row));
}
