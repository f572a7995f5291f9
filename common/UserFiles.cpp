#include "UserFiles.h"

#include "SettingsFiles.h"

UserFilesPlan PlanUserFiles(const UserFilesFound& found) {
  UserFilesPlan plan;
  if (!found.settings)
    plan.settings =
        found.installedSettings ? SettingsSeed::InstalledSettings : SettingsSeed::Template;
  plan.copyExclusions = !found.exclusions && found.installedExclusions;
  return plan;
}

void EnsureUserFiles(FileAccess& files, const TrundlePaths& paths) {
  if (paths.userFolder().empty()) return;
  files.MakeFolder(paths.userFolder());
  if (!paths.logFolder().empty()) files.MakeFolder(paths.logFolder());

  const std::u16string settings = paths.settingsFile();
  const std::u16string installedSettings = paths.installedSettingsFile();
  const std::u16string exclusions = paths.exclusionFile();
  const std::u16string installedExclusions = paths.installedExclusionFile();
  // The install folder's files matter only where the user's are missing.
  UserFilesFound found;
  found.settings = files.FindFile(settings, nullptr);
  found.installedSettings = !found.settings && files.FindFile(installedSettings, nullptr);
  found.exclusions = files.FindFile(exclusions, nullptr);
  found.installedExclusions = !found.exclusions && files.FindFile(installedExclusions, nullptr);

  const UserFilesPlan plan = PlanUserFiles(found);
  switch (plan.settings) {
    case SettingsSeed::None:
      break;
    case SettingsSeed::InstalledSettings:
      // An unreadable one falls back to the template.
      if (CopyWhenMissing(files, installedSettings, settings)) break;
      [[fallthrough]];
    case SettingsSeed::Template:
      EnsureSettingsFile(files, settings, paths.templateFile());
      break;
  }
  if (plan.copyExclusions) CopyWhenMissing(files, installedExclusions, exclusions);
}
