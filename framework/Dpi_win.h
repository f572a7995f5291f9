// Sizes and bitmaps for the DPI of the monitor a window is on.
#pragma once

#include <windows.h>

#include "WindowDpi_win.h"

// Bitmaps are drawn at 100, 150 and 200 percent: a DPI gets the largest
// drawing not larger than it calls for, so that no image is stretched.
int ArtPercent(UINT dpi);

// The resource number of bitmap id drawn at percent (from ArtPercent): the
// 150 % and 200 % drawings are numbered id + 1000 and id + 2000.
UINT ArtBitmapId(UINT id, int percent);
