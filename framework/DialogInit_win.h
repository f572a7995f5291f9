// A dialog's initial list entries, kept as a resource of type 240 with the
// dialog's number: records of control id (16 bits), message (16 bits:
// 0x0403 adds a combo-box entry, 0x0180 a list-box entry), length (32 bits)
// and that many bytes of 8-bit text with its terminator; a 0 id ends them.
#pragma once

#include <windows.h>

constexpr UINT kDialogInitResourceType = 240;

// Adds the entries of resource id to the controls of dialog, each from a
// writable copy (a lower-case combo box rewrites the text it is given).
// True when there was nothing to add or all went in.
bool ExecuteDialogInit(HWND dialog, UINT id);
