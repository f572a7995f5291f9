// Re-lays out a live dialog from another dialog template of the program's
// resources: every control moves to the rectangle the template gives the
// control with the same identifier, converted from dialog units with the
// open dialog's font; static texts are set again from the template. Lists,
// edit texts, selections and enabled states stay as they are.
#pragma once

#include <windows.h>

#include "DialogTemplate.h"

// Reads dialog template id of module.
bool LoadDialogTemplate(HMODULE module, UINT id, DialogTemplate* out);

// The rectangle of r in the pixels of dialog, as the dialog manager places
// a control of a template.
RECT DialogUnitsToPixels(HWND dialog, const DialogUnitsRect& r);

bool RelayoutDialog(HWND dialog, const DialogTemplate& layout);
bool RelayoutDialog(HWND dialog, HMODULE module, UINT templateId);
