// The shell's small file icons, which the folder tree and the file list share.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

// The shell's small-icon index for path; the index the shell gives when the
// lookup fails.
int ShellIconIndex(const std::wstring& path);
// The system's small-icon image list (the shell's own: never destroyed).
HIMAGELIST ShellSmallIcons();
