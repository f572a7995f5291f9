#include "Configuration.h"

#include "SettingsFiles.h"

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
