#include "TrundlePaths.h"

#include "TrundleNames.h"

namespace {

// "folder\name"; empty when the folder is.
std::u16string Join(std::u16string_view folder, std::u16string_view name) {
  if (folder.empty()) return {};
  std::u16string path(folder);
  if (path.back() != u'\\' && path.back() != u'/') path += u'\\';
  path += name;
  return path;
}

}  // namespace

TrundlePaths::TrundlePaths(std::u16string_view programPath, std::u16string_view roamingAppData,
                           std::u16string_view localAppData)
    : m_programPath(programPath),
      m_userFolder(Join(roamingAppData, kUserFolderName)),
      m_logFolder(Join(localAppData, kUserFolderName)) {
  const size_t slash = programPath.find_last_of(u"\\/");
  if (slash == std::u16string_view::npos) return;
  m_installFolder = programPath.substr(0, slash);
  m_installPrefix = programPath.substr(0, slash + 1);
}

std::u16string TrundlePaths::InInstallFolder(std::u16string_view name) const {
  return m_installPrefix + std::u16string(name);
}

std::u16string TrundlePaths::settingsFile() const { return Join(m_userFolder, kSettingsFileName); }
std::u16string TrundlePaths::exclusionFile() const {
  return Join(m_userFolder, kExclusionFileName);
}
std::u16string TrundlePaths::logFile() const { return Join(m_logFolder, kAgentLogFileName); }
std::u16string TrundlePaths::previousLogFile() const {
  std::u16string path = logFile();
  if (!path.empty()) path += u".1";
  return path;
}

std::u16string TrundlePaths::templateFile() const { return InInstallFolder(kTemplateFileName); }
std::u16string TrundlePaths::installedSettingsFile() const {
  return InInstallFolder(kSettingsFileName);
}
std::u16string TrundlePaths::installedExclusionFile() const {
  return InInstallFolder(kExclusionFileName);
}
std::u16string TrundlePaths::engineFile() const { return ReplaceLastThree(m_programPath, u"dll"); }
std::u16string TrundlePaths::editorFile() const { return InInstallFolder(kEditorFileName); }
std::u16string TrundlePaths::helperFile() const { return InInstallFolder(kHelperFileName); }

std::u16string ReplaceLastThree(std::u16string_view path, std::u16string_view extension) {
  std::u16string result(path);
  const size_t n = extension.size() < result.size() ? extension.size() : result.size();
  result.replace(result.size() - n, n, extension.substr(extension.size() - n));
  return result;
}
