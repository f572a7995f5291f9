// The DPI of the monitor a window is on, for sizes drawn in pixels.
#pragma once

#include <windows.h>

// GetDpiForWindow where the system has it (Windows 10), otherwise the
// screen's DPI; 96 when neither answers.
UINT WindowDpi(HWND window);

// A length made for 96 DPI, for this window.
int ScaleForWindow(HWND window, int length);

// Bitmaps are drawn at 100, 150 and 200 percent: a DPI gets the largest
// drawing not larger than it calls for, so that no image is stretched.
int ArtPercent(UINT dpi);

// The resource number of bitmap id drawn at percent (from ArtPercent): the
// 150 % and 200 % drawings are numbered id + 1000 and id + 2000.
UINT ArtBitmapId(UINT id, int percent);
