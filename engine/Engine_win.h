// The engine's process-wide state and the procedures the platform calls.
#pragma once

#include <windows.h>

#include "EngineState.h"
#include "Win32EnginePort_win.h"

extern EngineState engineState;
extern Win32EnginePort enginePort;

LRESULT CALLBACK EngineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void CALLBACK RepeatTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
