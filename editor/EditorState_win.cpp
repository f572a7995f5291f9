#include "EditorState_win.h"

#include "SettingsFiles.h"

namespace {
// "<folder of the running executable>\no_process.txt".
std::u16string OwnExclusionPath() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ExclusionPathFor(reinterpret_cast<const char16_t*>(path));
}
}  // namespace

EditorState::EditorState()
    : m_settingsEvent(::CreateEventW(nullptr, FALSE, FALSE, kSettingsEventNameW)) {
  EnsureSettingsFile(PlatformFiles());
  m_exclusions.exclusionPath = OwnExclusionPath();
  LoadExclusions(m_exclusions, PlatformFiles(), m_exclusions.exclusionPath);
}

bool EditorState::ReloadExclusionsIfChanged() {
  return ::ReloadExclusionsIfChanged(m_exclusions, PlatformFiles());
}

void EditorState::SignalSaved() const {
  if (m_settingsEvent) ::SetEvent(m_settingsEvent.Get());
}
