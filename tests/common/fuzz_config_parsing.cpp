// Settings-file and exclusion-file parsing, and matching on what was parsed.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

#include "Configuration.h"
#include "MemoryFiles.h"
#include "SettingsFiles.h"
#include "TextCase.h"
#include "TextFile.h"
#include "TrundlePaths.h"

namespace {

// Aborting makes the fuzzer report a failed check as a crash and keep the input. Unlike assert, it
// also works in builds that define NDEBUG.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_config_parsing: %s\n", what);
    std::abort();
  }
}

// An odd last byte is dropped, so 5 bytes give 2 units. Copying avoids reading the bytes through a
// pointer of another type.
std::u16string Units(const std::string& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return units;
}

// The pattern of a field copied to a buffer of exactly one field, so that a
// read past its 260 units is caught.
std::u16string FieldText(const char16_t (&field)[kFieldUnits]) {
  auto copy = std::make_unique<char16_t[]>(kFieldUnits);
  std::memcpy(copy.get(), field, sizeof field);
  return std::u16string(PatternText(*reinterpret_cast<char16_t(*)[kFieldUnits]>(copy.get())));
}

bool Contains(std::u16string_view text, std::u16string_view pattern) {
  return text.find(pattern) != std::u16string_view::npos;
}

// The exclusion list as a list of separate strings, in file order.
std::deque<std::u16string> ExpectedExclusions(MemoryFiles& files, std::u16string_view path) {
  std::deque<std::u16string> list;
  const std::optional<std::u16string> text =
      path.empty() ? std::nullopt : ReadTextFile(files, path);
  if (!text) return list;
  ForEachLinePiece(*text, kFieldUnits, [&](std::u16string_view line) {
    if (line.size() < 2 || line.front() == u'#') return;
    if (line.back() == u'\n') line.remove_suffix(1);
    list.push_back(ToLower(line));
  });
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t flags = input.ConsumeIntegral<uint8_t>();
  const std::string settings = input.ConsumeRandomLengthString(5 * kItemRecordSize);
  const std::string templateBytes = input.ConsumeRandomLengthString(5 * kItemRecordSize);
  std::string exclusions = input.ConsumeRandomLengthString(4096);
  if (flags & 8) exclusions.insert(0, "\xFF\xFE");
  const std::u16string modulePath =
      (flags & 4) ? Units(input.ConsumeRandomLengthString(600)) : u"\\agent\\TrundleAgent.exe";
  const std::u16string exePath = Units(input.ConsumeRandomLengthString(600));
  const std::u16string title = Units(input.ConsumeRemainingBytesAsString());

  const TrundlePaths paths(modulePath, u"\\user", u"\\local");
  // A program in the user's own folder has no install folder apart.
  if (paths.installFolder() == paths.userFolder()) return 0;
  const std::string earlier = settings + "earlier";
  MemoryFiles files;
  if (flags & 1) files.files[paths.settingsFile()] = settings;
  if (flags & 2) files.files[paths.templateFile()] = templateBytes;
  if (flags & 16) files.files[paths.installedSettingsFile()] = earlier;
  // The user's own exclusions, or the installed ones that seed them.
  files.files[(flags & 32) ? paths.exclusionFile() : paths.installedExclusionFile()] = exclusions;

  Configuration config;
  LoadConfiguration(config, files, paths);

  const std::string& stored = files.files[paths.settingsFile()];
  Check(stored == ((flags & 1)    ? settings
                   : (flags & 16) ? earlier
                   : (flags & 2)  ? templateBytes
                                  : std::string()),
        "settings file is not the user's, the earlier rules, or the template");
  Check(files.files[paths.exclusionFile()] == exclusions, "exclusion file not seeded");
  const std::deque<std::u16string> expectedExclusions =
      ExpectedExclusions(files, config.exclusionPath);
  Check(std::equal(config.exclusions.begin(), config.exclusions.end(), expectedExclusions.begin(),
                   expectedExclusions.end()),
        "exclusion list differs from its lines");
  for (const std::u16string_view pattern : config.exclusions) {
    Check(!pattern.empty() && pattern.size() < kFieldUnits, "pattern length");
    Check(pattern.find(u'\n') == std::u16string::npos, "newline in pattern");
    Check(pattern.find(u'\0') == std::u16string::npos, "NUL in pattern");
    Check(ToLower(pattern) == pattern, "pattern not lower-cased");
  }

  const size_t whole = stored.size() / kItemRecordSize;
  Check(config.items.size() == whole || config.items.size() == whole + 1, "item count");
  Check(std::memcmp(config.items.data(), stored.data(), whole * kItemRecordSize) == 0,
        "items differ from the file");

  // The first fitting item, worked out from bounded copies of the fields.
  const std::u16string lowerPath = ToLower(exePath);
  const size_t slash = lowerPath.rfind(u'\\');
  const std::u16string base =
      slash == std::u16string::npos ? lowerPath : lowerPath.substr(slash + 1);
  const ItemRecord* expected = nullptr;
  std::optional<std::u16string> excludedBy;
  for (const std::u16string& pattern : expectedExclusions) {
    if (!excludedBy && Contains(base, pattern)) excludedBy = pattern;
  }
  const bool excluded = excludedBy.has_value();
  bool hasCatchAll = false;
  for (const ItemRecord& item : config.items) {
    const std::u16string process = FieldText(item.processPattern);
    const std::u16string window = FieldText(item.windowPattern);
    Check(process.size() <= kFieldUnits && window.size() <= kFieldUnits, "field length");
    hasCatchAll = hasCatchAll || (process.empty() && window.empty());
    if (!expected && !excluded && Contains(base, process) && Contains(title, window)) {
      expected = &item;
    }
  }
  Check(hasCatchAll, "no catch-all in the store");

  const WindowMatch result = MatchWindow(config, exePath, title);
  Check(result.item == expected, "MatchWindow chose another item");
  Check(result.isManila == (base == u"manila.exe"), "isManila");
  Check(result.excluded == excluded && result.excludedBy == excludedBy.value_or(u""),
        "MatchWindow named another exclusion");
  Check(!ExclusionFileChanged(config, files), "exclusion file changed by itself");

  FreeConfiguration(config);
  Check(config.items.empty() && config.exclusions.empty(), "FreeConfiguration left items");
  return 0;
}
