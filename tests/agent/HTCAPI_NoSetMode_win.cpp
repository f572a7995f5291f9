// A sensor library that lacks HTCNavSetMode, for the agent's start-up test.
#include <windows.h>

extern "C" __declspec(dllexport) DWORD HTCNavOpen(HWND, DWORD) { return 1; }
extern "C" __declspec(dllexport) DWORD HTCNavClose(DWORD) { return 1; }
