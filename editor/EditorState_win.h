// What the editor's windows share for one run, owned by the main frame: the
// named event "Trundle_Settings" that tells the agent of a complete save, and
// the exclusion list of the user's "no_process.txt".
#pragma once

#include <windows.h>

#include "Configuration.h"
#include "Owners_win.h"
#include "TrundleNames.h"

class EditorState {
 public:
  // Creates (or opens, when the agent made it) the event, makes sure the
  // settings file exists and loads the exclusion list.
  EditorState();

  // After a complete save: the agent reloads the settings file.
  void SignalSaved() const;
  // The exclusion list, read by the process picker and the status bar.
  const Configuration& Exclusions() const { return m_exclusions; }
  // Reads the exclusion file again when it changed; true when it did.
  bool ReloadExclusionsIfChanged();

 private:
  win32::UniqueHandle m_settingsEvent;
  Configuration m_exclusions;  // only its exclusion list is loaded
};

inline constexpr const wchar_t* kMessageCaption = kAgentWindowTitleW;
