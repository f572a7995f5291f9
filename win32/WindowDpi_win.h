// The DPI of the monitor a window is on, for sizes drawn in pixels.
#pragma once

#include <windows.h>

// GetDpiForWindow where the system has it (Windows 10), otherwise the
// screen's DPI; 96 when neither answers.
UINT WindowDpi(HWND window);

// A length made for 96 DPI, for this window.
int ScaleForWindow(HWND window, int length);
