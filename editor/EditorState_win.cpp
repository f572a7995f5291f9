#include "EditorState_win.h"

bool settingsModified = false;
HANDLE settingsEvent = INVALID_HANDLE_VALUE;
Configuration editorConfiguration;
