#include "WindowMatch.h"

#include <algorithm>
#include <cstring>

#include "Configuration.h"
#include "TextCase.h"

namespace {

// Whether pattern occurs in text; an empty pattern occurs everywhere.
bool Contains(std::u16string_view text, std::u16string_view pattern) {
  const size_t length = pattern.size();
  if (length == 0) return true;
  if (length > text.size()) return false;
  const char16_t first = pattern.front();
  const char16_t last = pattern.back();
  const char16_t* const end = text.data() + (text.size() - length) + 1;
  for (const char16_t* at = text.data(); at != end; ++at) {
    if (at[0] == first && at[length - 1] == last &&
        std::memcmp(at, pattern.data(), length * sizeof(char16_t)) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::u16string LowerBaseName(std::u16string_view exePath) {
  const size_t slash = exePath.rfind(u'\\');
  if (slash != std::u16string_view::npos) exePath.remove_prefix(slash + 1);
  return ToLower(exePath);
}

bool PatternOccursIn(std::u16string_view text, std::u16string_view pattern) {
  return Contains(text, pattern);
}

bool ItemFits(const ItemRecord& item, std::u16string_view lowerBaseName,
              std::u16string_view title) {
  return Contains(lowerBaseName, PatternText(item.processPattern)) &&
         Contains(title, PatternText(item.windowPattern));
}

std::optional<ExclusionList::Found> FirstExclusion(const ExclusionList& exclusions,
                                                   std::u16string_view lowerBaseName) {
  // A pattern occurs only where its first and last characters do: a set of
  // the name's characters by their low byte passes over most patterns at once.
  uint64_t present[4] = {};
  for (const char16_t c : lowerBaseName) present[(c >> 6) & 3] |= uint64_t{1} << (c & 63);
  const auto mayOccur = [&present](char16_t c) { return (present[(c >> 6) & 3] >> (c & 63)) & 1; };
  return exclusions.FirstUpTo(lowerBaseName.size(), [&](const char16_t* pattern, size_t length) {
    if (length == 0) return true;
    return mayOccur(pattern[0]) && mayOccur(pattern[length - 1]) &&
           Contains(lowerBaseName, std::u16string_view(pattern, length));
  });
}

bool IsExcluded(const ExclusionList& exclusions, std::u16string_view lowerBaseName) {
  return FirstExclusion(exclusions, lowerBaseName).has_value();
}

WindowMatch MatchWindow(const Configuration& config, const MatchRows& rows,
                        std::u16string_view exePath, std::u16string_view title) {
  WindowMatch match;
  match.baseName = LowerBaseName(exePath);
  match.isManila = match.baseName == kManila;
  if (const auto found = FirstExclusion(config.exclusions, match.baseName)) {
    match.excluded = true;
    match.excludedLine = config.exclusionLines.LineOf(found->ordinal);
    match.excludedBy = found->pattern;
    return match;
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    const ItemRecord* item = rows[row];
    if (item && ItemFits(*item, match.baseName, title)) {
      match.row = static_cast<long>(row);
      match.item = item;
      break;
    }
  }
  return match;
}

WindowMatch MatchWindow(const Configuration& config, std::u16string_view exePath,
                        std::u16string_view title) {
  return MatchWindow(config, MatchRows(config.items), exePath, title);
}

std::vector<RowMiss> EarlierRows(const WindowMatch& match, const MatchRows& rows,
                                 std::u16string_view title) {
  std::vector<RowMiss> earlier;
  if (match.excluded) return earlier;
  const size_t count =
      match.row < 0 ? rows.size() : std::min(rows.size(), static_cast<size_t>(match.row));
  earlier.reserve(count);
  for (size_t row = 0; row < count; ++row)
    earlier.push_back(WhyRowMisses(rows[row], match.baseName, title));
  return earlier;
}

RowMiss WhyRowMisses(const ItemRecord* item, std::u16string_view lowerBaseName,
                     std::u16string_view title) {
  if (!item) return RowMiss::NotARecord;
  if (ItemFits(*item, lowerBaseName, title)) return RowMiss::Fits;
  const bool process = Contains(lowerBaseName, PatternText(item->processPattern));
  const bool window = Contains(title, PatternText(item->windowPattern));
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
