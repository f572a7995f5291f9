#include "Configuration.h"

#include "UserFiles.h"

void LoadConfiguration(Configuration& config, FileAccess& files, const TrundlePaths& paths) {
  EnsureUserFiles(files, paths);
  config.settingsPath = paths.settingsFile();
  config.exclusionPath = paths.exclusionFile();
  LoadExclusions(config, files, config.exclusionPath);
  LoadItems(config, files, config.settingsPath);
}

// Ends the life of each MatchResult::item taken from config. The exclusion path and stamp stay as
// they were.
void FreeConfiguration(Configuration& config) {
  config.exclusions = ExclusionList();
  config.exclusionLines.Clear();
  config.items = ItemStore();
}
