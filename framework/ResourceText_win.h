// Texts from the program's string table.
#pragma once

#include <windows.h>

#include <string>

// The whole string id, or empty.
std::wstring LoadResourceString(UINT id);
// Substring number index of a string whose parts are separated by '\n'.
std::wstring ResourceStringPart(UINT id, int index);
