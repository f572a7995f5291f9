// Image lists cut from a bitmap resource, with one colour taken as clear.
// They are built in 24-bit colour whatever the bitmap's depth: Wine shifts
// the palette of 8-bit lists loaded from palette bitmaps by one entry.
#pragma once

#include <windows.h>
#include <commctrl.h>

// Null when the bitmap cannot be loaded.
HIMAGELIST LoadMaskedImages(UINT bitmapId, int cx, int grow, COLORREF mask);
