// The agent's configuration: the item store, the exclusion list and the
// matcher that picks the item for a window. The editor shares the exclusion
// list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ExclusionLines.h"
#include "ExclusionList.h"
#include "FileAccess.h"
#include "ItemRecord.h"

using ItemStore = std::vector<ItemRecord>;

constexpr size_t kPathUnits = 260;  // including the terminator

struct Configuration {
  ItemStore items;
  ExclusionList exclusions;       // lower-cased patterns of 1 to 259 characters
  ExclusionLines exclusionLines;  // where each pattern was read
  std::u16string exclusionPath;   // empty when the folder path was too long
  FileStamp exclusionStamp;
};

// "<folder of modulePath>\no_process.txt", or empty when that does not fit
// in 259 characters.
std::u16string ExclusionPathFor(std::u16string_view modulePath);

// EnsureSettingsFile, exclusionPath from modulePath, LoadExclusions, LoadItems.
void LoadConfiguration(Configuration& config, FileAccess& files, std::u16string_view modulePath);
void FreeConfiguration(Configuration& config);

void LoadExclusions(Configuration& config, FileAccess& files, std::u16string_view path);

// One pattern of the exclusion file and the file's line (from 1) it came from.
struct NumberedExclusion {
  std::u16string pattern;
  size_t line = 0;
};
// The patterns of the exclusion file's text in file order, read by the rules
// of LoadExclusions.
std::vector<NumberedExclusion> ExclusionsOfText(std::u16string_view text);
bool IsExcluded(const ExclusionList& exclusions, std::u16string_view lowerBaseName);
// The first line of the exclusion file whose pattern occurs in the base name,
// or 0 when none does.
uint32_t ExcludingLine(const Configuration& config, std::u16string_view lowerBaseName);
bool ExclusionFileChanged(const Configuration& config, FileAccess& files);
// Reads the exclusion file at exclusionPath again, in place of the list held,
// when it changed (rewritten, created, removed); true when it did.
bool ReloadExclusionsIfChanged(Configuration& config, FileAccess& files);
void LoadItems(Configuration& config, FileAccess& files);
// Appends the records, then the default record when none is a catch-all.
void StoreItems(Configuration& config, const std::vector<ItemRecord>& records);

// The phone shell's lower-cased base name (MatchResult::isManila).
constexpr std::u16string_view kManila = u"manila.exe";

struct MatchResult {
  const ItemRecord* item = nullptr;  // valid until the next FreeConfiguration
  bool isManila = false;
};
// The lower-cased base name of an executable path, as MatchWindow takes it.
std::u16string LowerBaseName(std::u16string_view exePath);
// Whether the item fits a window of that lower-cased base name and title.
bool ItemFits(const ItemRecord& item, std::u16string_view lowerBaseName, std::u16string_view title);
bool PatternOccursIn(std::u16string_view text, std::u16string_view pattern);

MatchResult MatchWindow(const Configuration& config, std::u16string_view exePath,
                        std::u16string_view title);
