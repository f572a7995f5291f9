// Opens the settings editor for the icon's menu: brings a running editor of
// that path to the front, or starts it in its own folder.
#pragma once

#include <string>

// True when an editor came to the front or was started.
bool OpenSettingsEditor(const std::u16string& editorPath);
