// Editor-wide state: one set per editor process.
#pragma once

#include <windows.h>

#include "Configuration.h"
#include "TrundleNames.h"

// The list shown differs from what was last loaded or saved.
extern bool settingsModified;
// The named event "Trundle_Settings", set after every complete save;
// INVALID_HANDLE_VALUE while no frame exists.
extern HANDLE settingsEvent;
// The exclusion list of "no_process.txt" beside the editor.
extern Configuration editorConfiguration;

inline constexpr const wchar_t* kMessageCaption = kAgentWindowTitleW;
