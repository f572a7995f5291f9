// A library with nothing in it: no C runtime, no imports, an entry that
// returns TRUE. The baseline of what loading a library adds to a program.
#include <windows.h>

extern "C" BOOL WINAPI EmptyEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
