#include "RulesMatch.h"

#include "RulesText.h"
#include "TextCase.h"
#include "Utf.h"
#include "WindowMatch.h"

namespace {

// The reasons behind the agent's own verdict on a rule, with a hint where
// only the letter case stands between the pattern and the window.
std::vector<std::string> Reasons(RowMiss miss, const ItemRecord& item, std::u16string_view baseName,
                                 std::u16string_view title) {
  std::vector<std::string> reasons;
  const std::u16string_view process = PatternText(item.processPattern);
  const std::u16string_view window = PatternText(item.windowPattern);
  if (miss == RowMiss::Process || miss == RowMiss::ProcessAndTitle) {
    std::string reason =
        "process " + QuotedUnits(process) + " does not occur in " + QuotedUnits(baseName);
    // The hint appears only if lower-casing changes the pattern and makes it fit, as with Player
    // against player.exe.
    if (ToLower(process) != process && PatternOccursIn(baseName, ToLower(process)))
      reason += " (the name is lower-cased, the pattern is not)";
    reasons.push_back(reason);
  }
  if (miss == RowMiss::Title || miss == RowMiss::ProcessAndTitle) {
    std::string reason = "window " + QuotedUnits(window) + " does not occur in the title";
    // Both sides are lowered here: a pattern Inbox and a title with INBOX get the hint.
    if (PatternOccursIn(ToLower(title), ToLower(window)))
      reason += " (titles match case-sensitively)";
    reasons.push_back(reason);
  }
  return reasons;
}

std::string Indented(const std::string& lines) {
  std::string out;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    // A last line without a line break ends at the final character, so that end + 1 - start still
    // takes it whole.
    if (end == std::string::npos) end = lines.size() - 1;
    out += "  " + lines.substr(start, end + 1 - start);
    start = end + 1;
  }
  return out;
}

}  // namespace

MatchReport ReportMatch(const Configuration& config, std::u16string_view exePath,
                        std::u16string_view title) {
  const WindowMatch why = MatchWindow(config, exePath, title);
  MatchReport match;
  match.baseName = why.baseName;
  match.isManila = why.isManila;
  if (why.excluded) {
    match.excludedBy = ExcludedBy{std::u16string(why.excludedBy), why.excludedLine};
    return match;
  }
  if (why.row >= 0) match.governing = static_cast<size_t>(why.row);
  const std::vector<RowMiss> earlier = EarlierRows(why, config.items, title);
  for (size_t i = 0; i < earlier.size(); ++i)
    match.misses.push_back({i, Reasons(earlier[i], config.items[i], match.baseName, title)});
  return match;
}

std::string DescribeMatch(const MatchReport& match, const Configuration& config, size_t fileRules,
                          std::u16string_view title, std::u16string_view exclusionFile) {
  std::string out =
      "window: process " + QuotedUnits(match.baseName) + ", title " + QuotedUnits(title) + "\n";
  if (match.isManila)
    out += "the phone shell: the agent re-arms it for rotation every fifth tick\n";
  if (match.excludedBy) {
    out += "excluded by " + Utf16ToUtf8(exclusionFile) + " line " +
           std::to_string(match.excludedBy->line) + ": " + QuotedUnits(match.excludedBy->pattern) +
           " occurs in " + QuotedUnits(match.baseName) + "\n";
    return out;
  }
  for (const RuleMiss& miss : match.misses) {
    out += "rule " + std::to_string(miss.index + 1) + " does not fit:";
    for (size_t i = 0; i < miss.reasons.size(); ++i) out += (i ? "; " : " ") + miss.reasons[i];
    out += '\n';
  }
  if (!match.governing) {
    out += "no rule governs this window\n";
    return out;
  }
  const size_t index = *match.governing;
  // The file's rules come first in items. With 3 of them, index 2 is the file's rule 3 and index 3
  // is the default that the agent adds.
  if (index < fileRules) {
    out += "rule " + std::to_string(index + 1) + " governs:\n";
  } else {
    out += "the default rule governs, which the agent adds after the file's " +
           Counted(fileRules, "rule") + " because none is a catch-all:\n";
  }
  out += Indented(RuleFieldsText(config.items[index]));
  return out;
}
