// The agent's configuration: the item store and the exclusion list, read
// from their files. The editor and the rules tool use it for the exclusion
// list; ExclusionFile.h reads that list, ItemStore.h the items and
// WindowMatch.h picks the row for a window.
#pragma once

#include <string>
#include <string_view>

#include "ExclusionFile.h"
#include "ExclusionLines.h"
#include "ExclusionList.h"
#include "FileAccess.h"
#include "ItemRecord.h"
#include "ItemStore.h"
#include "TrundlePaths.h"
#include "WindowMatch.h"

struct Configuration {
  ItemStore items;
  ExclusionList exclusions;       // lower-cased patterns of 1 to 259 characters, in file order
  ExclusionLines exclusionLines;  // where each pattern was read
  std::u16string settingsPath;    // the files it was loaded from
  std::u16string exclusionPath;
  FileStamp exclusionStamp;
  // The exclusion file was there but could not be opened (a writer held it
  // without sharing): it counts as changed once it can be.
  bool exclusionUnread = false;
};

// EnsureUserFiles, then LoadExclusions and LoadItems from the user's files.
void LoadConfiguration(Configuration& config, FileAccess& files, const TrundlePaths& paths);
void FreeConfiguration(Configuration& config);

inline void LoadItems(Configuration& config, FileAccess& files, std::u16string_view settingsPath) {
  LoadItems(config.items, files, settingsPath);
}
inline void StoreItems(Configuration& config, const std::vector<ItemRecord>& records) {
  StoreItems(config.items, records);
}
