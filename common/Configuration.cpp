#include "Configuration.h"

#include <cstdint>
#include <cstring>

#include "SettingsFiles.h"
#include "TextCase.h"
#include "TextFile.h"

namespace {

constexpr std::u16string_view kExclusionFileInFolder = u"\\" TRUNDLE_EXCLUSION_FILE;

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

// Calls take(pattern, line) for each pattern of the exclusion file's text,
// before lower-casing: each line piece of at least 2 characters (counting its
// LF) that does not start with "#", without its LF; line counts from 1.
template <typename Take>
void ForEachExclusion(std::u16string_view text, Take take) {
  uint32_t lineNumber = 1;
  const char16_t* counted = text.data();
  ForEachLinePiece(text, kPathUnits, [&](std::u16string_view line) {
    for (; counted != line.data(); ++counted) lineNumber += *counted == u'\n';
    if (line.size() < 2 || line.front() == u'#') return;
    if (line.back() == u'\n') line.remove_suffix(1);
    take(line, lineNumber);
  });
}

}  // namespace

std::u16string ExclusionPathFor(std::u16string_view modulePath) {
  const size_t slash = modulePath.rfind(u'\\');
  if (slash == std::u16string_view::npos) return {};
  if (slash + kExclusionFileInFolder.size() > kPathUnits - 1) return {};
  std::u16string path(modulePath.substr(0, slash));
  path += kExclusionFileInFolder;
  return path;
}

void LoadConfiguration(Configuration& config, FileAccess& files, std::u16string_view modulePath) {
  EnsureSettingsFile(files);
  config.exclusionPath = ExclusionPathFor(modulePath);
  LoadExclusions(config, files, config.exclusionPath);
  LoadItems(config, files);
}

void FreeConfiguration(Configuration& config) {
  config.exclusions = ExclusionList();
  config.exclusionLines.Clear();
  config.items = ItemStore();
}

void LoadExclusions(Configuration& config, FileAccess& files, std::u16string_view path) {
  config.exclusionStamp = FileStamp();
  config.exclusionLines.Clear();
  if (path.empty()) return;
  FileStamp stamp;
  if (files.FindFile(path, &stamp)) config.exclusionStamp = stamp;

  const std::optional<std::u16string> text = ReadTextFile(files, path);
  if (!text) return;
  // Two passes: the first sizes the list exactly, the second fills it.
  size_t patterns = 0;
  size_t units = 0;
  ForEachExclusion(*text, [&](std::u16string_view pattern, uint32_t) {
    ++patterns;
    units += pattern.size();
  });
  ExclusionList& list = config.exclusions;
  list.Reserve(patterns, units);
  std::u16string lower;
  ForEachExclusion(*text, [&](std::u16string_view pattern, uint32_t line) {
    lower.assign(pattern);
    for (char16_t& c : lower) c = ToLowerUnit(c);
    list.PushFront(lower);
    config.exclusionLines.Add(line);
  });
}

std::vector<NumberedExclusion> ExclusionsOfText(std::u16string_view text) {
  std::vector<NumberedExclusion> exclusions;
  ForEachExclusion(text, [&](std::u16string_view pattern, uint32_t line) {
    exclusions.push_back(NumberedExclusion{ToLower(pattern), line});
  });
  return exclusions;
}

bool IsExcluded(const ExclusionList& exclusions, std::u16string_view lowerBaseName) {
  // A pattern occurs only where its first and last characters do: a set of
  // the name's characters by their low byte passes over most patterns at once.
  uint64_t present[4] = {};
  for (const char16_t c : lowerBaseName) present[(c >> 6) & 3] |= uint64_t{1} << (c & 63);
  const auto mayOccur = [&present](char16_t c) { return (present[(c >> 6) & 3] >> (c & 63)) & 1; };
  return exclusions.AnyUpTo(lowerBaseName.size(), [&](const char16_t* pattern, size_t length) {
    if (length == 0) return true;
    return mayOccur(pattern[0]) && mayOccur(pattern[length - 1]) &&
           Contains(lowerBaseName, std::u16string_view(pattern, length));
  });
}

uint32_t ExcludingLine(const Configuration& config, std::u16string_view lowerBaseName) {
  // The list walks from the latest line to the earliest; the earliest wins.
  size_t ordinal = config.exclusions.size();
  size_t earliest = SIZE_MAX;
  for (std::u16string_view pattern : config.exclusions) {
    --ordinal;
    if (Contains(lowerBaseName, pattern)) earliest = ordinal;
  }
  return earliest == SIZE_MAX ? 0 : config.exclusionLines.LineOf(earliest);
}

bool ExclusionFileChanged(const Configuration& config, FileAccess& files) {
  FileStamp now;
  if (config.exclusionPath.empty() || !files.FindFile(config.exclusionPath, &now))
    now = FileStamp();
  return now != config.exclusionStamp;
}

bool ReloadExclusionsIfChanged(Configuration& config, FileAccess& files) {
  if (!ExclusionFileChanged(config, files)) return false;
  config.exclusions = ExclusionList();
  LoadExclusions(config, files, config.exclusionPath);
  return true;
}

void LoadItems(Configuration& config, FileAccess& files) {
  StoreItems(config, ReadItemFile(files, kSettingsPath));
}

void StoreItems(Configuration& config, const std::vector<ItemRecord>& records) {
  bool hasCatchAll = false;
  for (const ItemRecord& record : records) {
    config.items.push_back(record);
    hasCatchAll = hasCatchAll || IsCatchAll(record);
  }
  if (!hasCatchAll) config.items.push_back(MakeDefaultRecord());
}

std::u16string LowerBaseName(std::u16string_view exePath) {
  const size_t slash = exePath.rfind(u'\\');
  if (slash != std::u16string_view::npos) exePath.remove_prefix(slash + 1);
  return ToLower(exePath);
}

bool ItemFits(const ItemRecord& item, std::u16string_view lowerBaseName,
              std::u16string_view title) {
  return Contains(lowerBaseName, PatternText(item.processPattern)) &&
         Contains(title, PatternText(item.windowPattern));
}

bool PatternOccursIn(std::u16string_view text, std::u16string_view pattern) {
  return Contains(text, pattern);
}

MatchResult MatchWindow(const Configuration& config, std::u16string_view exePath,
                        std::u16string_view title) {
  MatchResult result;
  const std::u16string baseName = LowerBaseName(exePath);
  result.isManila = baseName == kManila;
  if (IsExcluded(config.exclusions, baseName)) return result;
  for (const ItemRecord& item : config.items) {
    if (ItemFits(item, baseName, title)) {
      result.item = &item;
      break;
    }
  }
  return result;
}
