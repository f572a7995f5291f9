// The user's own folders and files, made on the first start of any Trundle
// program: the settings file from the install folder's settings file of an
// earlier version when there is one, else from the template; the exclusion
// file from the install folder's copy. A file the user has is never touched.
#pragma once

#include "FileAccess.h"
#include "TrundlePaths.h"

// What the install folder and the user's folder hold now.
struct UserFilesFound {
  bool settings = false;             // the user's settings file
  bool installedSettings = false;    // an earlier version's, in the install folder
  bool exclusions = false;           // the user's exclusion file
  bool installedExclusions = false;  // the installed default
};

enum class SettingsSeed {
  None,               // the user has one
  InstalledSettings,  // the earlier version's rules, byte for byte
  Template,           // the template (an empty file when there is none)
};

struct UserFilesPlan {
  SettingsSeed settings = SettingsSeed::None;
  bool copyExclusions = false;  // from the install folder
};

UserFilesPlan PlanUserFiles(const UserFilesFound& found);

// Makes the user's two folders and seeds the files by PlanUserFiles. Does
// nothing when the user's folders are unknown. Reports nothing.
void EnsureUserFiles(FileAccess& files, const TrundlePaths& paths);
