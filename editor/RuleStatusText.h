// The status bar's answer to "which row governs the window that was in front
// last": decided over the editor's current rows, unsaved edits included,
// with the agent's matcher.
#pragma once

#include <string>
#include <string_view>

#include "Configuration.h"
#include "ItemRows.h"
#include "WindowMatch.h"

struct SeenWindow {
  bool seen = false;  // some other program's window has been in front
  std::u16string exePath;
  std::u16string title;
};

// Whether an executable path is one of Trundle's own programs (the agent, the
// editor, the wheel and the tools), whose windows the bar passes over as the
// agent passes over its own.
bool IsTrundleProgram(std::u16string_view exePath);

// The rows' valid records, in order; a row without one never fits.
MatchRows ValidRows(const ItemRows& rows);
// The window against the valid rows and the editor's exclusion list.
WindowMatch MatchSeenWindow(const ItemRows& rows, const Configuration& exclusions,
                            const SeenWindow& window);

// "notepad.exe "Untitled - Notepad": row 2 [notepad],[],[vertical line][off]",
// "...: excluded (no_process.txt line 3)" or "...: no row fits"; rows
// counted from 1.
std::u16string RuleStatusText(const ItemRows& rows, const SeenWindow& window,
                              const WindowMatch& why);
