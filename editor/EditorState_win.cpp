#include "EditorState_win.h"

#include "SettingsFiles.h"
#include "TrundlePaths_win.h"
#include "UserFiles.h"

EditorState::EditorState()
    : m_settingsEvent(::CreateEventW(nullptr, FALSE, FALSE, kSettingsEventNameW)) {
  EnsureUserFiles(PlatformFiles(), ThisProgramPaths());
  m_exclusions.exclusionPath = ThisProgramPaths().exclusionFile();
  LoadExclusions(m_exclusions, PlatformFiles(), m_exclusions.exclusionPath);
}

bool EditorState::ReloadExclusionsIfChanged() {
  return ::ReloadExclusionsIfChanged(m_exclusions, PlatformFiles());
}

void EditorState::SignalSaved() const {
  if (m_settingsEvent) ::SetEvent(m_settingsEvent.Get());
}
