#include "ExclusionFile.h"

#include <cstdint>

#include "Configuration.h"
#include "FieldUnits.h"
#include "TextCase.h"
#include "TextFile.h"

namespace {

// Calls take(pattern, line) for each pattern of the exclusion file's text,
// before lower-casing; line counts from 1.
template <typename Take>
void ForEachExclusion(std::u16string_view text, Take take) {
  uint32_t lineNumber = 1;
  const char16_t* counted = text.data();
  ForEachLinePiece(text, kFieldUnits, [&](std::u16string_view line) {
    for (; counted != line.data(); ++counted) lineNumber += *counted == u'\n';
    if (line.size() < 2 || line.front() == u'#') return;
    if (line.back() == u'\n') line.remove_suffix(1);
    take(line, lineNumber);
  });
}

}  // namespace

bool LoadExclusions(Configuration& config, FileAccess& files, std::u16string_view path) {
  config.exclusionStamp = FileStamp();
  config.exclusionUnread = false;
  config.exclusionLines.Clear();
  if (path.empty()) return false;
  FileStamp stamp;
  const bool found = files.FindFile(path, &stamp);
  if (found) config.exclusionStamp = stamp;

  const std::optional<std::u16string> text = ReadTextFile(files, path);
  if (!text) {
    config.exclusionUnread = found;
    return false;
  }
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
    list.PushBack(lower);
    config.exclusionLines.Add(line);
  });
  return true;
}

bool ExclusionFileChanged(const Configuration& config, FileAccess& files) {
  FileStamp now;
  if (config.exclusionPath.empty() || !files.FindFile(config.exclusionPath, &now))
    now = FileStamp();
  if (now != config.exclusionStamp) return true;
  // Its stamp may not change again once the writer lets go.
  return config.exclusionUnread && files.OpenRead(config.exclusionPath) != nullptr;
}

bool ReloadExclusionsIfChanged(Configuration& config, FileAccess& files) {
  if (!ExclusionFileChanged(config, files)) return false;
  config.exclusions = ExclusionList();
  LoadExclusions(config, files, config.exclusionPath);
  return true;
}
