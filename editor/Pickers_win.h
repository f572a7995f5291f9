// The item dialog's pickers: running processes, open windows, and keys
// captured from a real key press.
#pragma once

#include <windows.h>

#include "ComboBox_win.h"
#include "Configuration.h"
#include "Edit_win.h"
#include "ItemRecord.h"

// "<any process>" and the lower-cased executable names that are not
// excluded, or one error entry when no snapshot can be taken (false).
bool FillProcessList(CComboBox& box, const ExclusionList& exclusions);
// "<any window>" and the titles of the top-level windows.
void FillWindowList(CComboBox& box);
// The window enumeration's callback; lParam is the CComboBox.
BOOL CALLBACK AddWindowTitle(HWND window, LPARAM lParam);
// What a key field held before the Shift key went down in it: a Tab while
// Shift is held gives it back, so that Shift+Tab leaves the field as it was.
struct HeldShift {
  HWND edit = nullptr;
  uint32_t code = 0;
  uint32_t data = 0;
};

// A key-down while one of the key edits has the focus stores its wParam and
// lParam in the record and shows them; true when the message was taken.
// Every key is taken but Tab (with or without Shift), which moves on.
bool CaptureKey(const MSG* msg, CEdit& cwKeyEdit, CEdit& ccwKeyEdit, ItemRecord& record,
                HeldShift& shift);
