// Where the installed programs keep this user's files: the paths module for
// the install folder on drive C with the known folders of the user the tests
// run as, whom the programs they start share.
#pragma once

#include <windows.h>

#include <string>

#include "TrundleNames.h"
#include "TrundlePaths_win.h"

inline const TrundlePaths& InstalledPaths() {
  static const TrundlePaths paths =
      PathsOfProgram(u"C:" TRUNDLE_INSTALL_FOLDER "\\" TRUNDLE_AGENT_FILE);
  return paths;
}

inline std::wstring WidePath(const std::u16string& path) {
  return std::wstring(path.begin(), path.end());
}

// The user's settings file, exclusion file and log folder of the installed programs.
inline std::wstring UserSettingsFile() { return WidePath(InstalledPaths().settingsFile()); }
inline std::wstring UserExclusionFile() { return WidePath(InstalledPaths().exclusionFile()); }
inline std::wstring UserLogFile() { return WidePath(InstalledPaths().logFile()); }

// Makes the user's two folders, as a program's first start does.
inline void MakeUserFolders() {
  CreateDirectoryW(WidePath(InstalledPaths().userFolder()).c_str(), nullptr);
  CreateDirectoryW(WidePath(InstalledPaths().logFolder()).c_str(), nullptr);
}

// Removes the user's files, so that the next program's start seeds them again.
inline void ForgetUserFiles() {
  DeleteFileW(UserSettingsFile().c_str());
  DeleteFileW(UserExclusionFile().c_str());
  DeleteFileW((UserSettingsFile() + L".new").c_str());
}
