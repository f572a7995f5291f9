// Where each of Trundle's files lives. The install folder is the running
// program's own folder and holds only what the installer put there: the
// programs, the engine, the template and the default exclusion file. Each
// user's rules and exclusions live in "Trundle" under the user's roaming
// application-data folder, the agent's log in "Trundle" under the local one.
#pragma once

#include <string>
#include <string_view>

class TrundlePaths {
 public:
  TrundlePaths() = default;
  // programPath: the running program's full path. roamingAppData and
  // localAppData: the user's two application-data folders, with or without
  // a closing backslash; empty when unknown, and then so are the user's
  // files.
  TrundlePaths(std::u16string_view programPath, std::u16string_view roamingAppData,
               std::u16string_view localAppData);

  const std::u16string& programPath() const { return m_programPath; }
  // The program's folder, without the closing backslash; empty for a path
  // without a backslash.
  const std::u16string& installFolder() const { return m_installFolder; }
  // "<install folder>\name"; name alone for a program path without a folder.
  std::u16string InInstallFolder(std::u16string_view name) const;

  // The user's folders, "...\Trundle"; empty when the data folder is unknown.
  const std::u16string& userFolder() const { return m_userFolder; }
  const std::u16string& logFolder() const { return m_logFolder; }

  std::u16string settingsFile() const;
  std::u16string exclusionFile() const;
  std::u16string logFile() const;
  std::u16string previousLogFile() const;

  std::u16string templateFile() const;
  // An earlier version's rules and the installed default exclusions, which
  // seed the user's files.
  std::u16string installedSettingsFile() const;
  std::u16string installedExclusionFile() const;

  // The agent's path with its last three characters replaced by "dll": the
  // engine is installed under the agent's base name.
  std::u16string engineFile() const;
  std::u16string editorFile() const;
  // The 32-bit helper, with the 32-bit engine beside it under its base name.
  std::u16string helperFile() const;

 private:
  std::u16string m_programPath;
  std::u16string m_installFolder;
  std::u16string m_installPrefix;  // with its closing separator
  std::u16string m_userFolder;
  std::u16string m_logFolder;
};

// The path with its last three characters replaced by extension (all of it
// when shorter).
std::u16string ReplaceLastThree(std::u16string_view path, std::u16string_view extension);
