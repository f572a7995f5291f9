// The library's entry point. The engine links no C runtime, so nothing runs
// at load or unload: all state is static storage that starts out zeroed.
#include <windows.h>

extern "C" BOOL WINAPI EngineEntryPoint(HINSTANCE, DWORD, LPVOID) { return TRUE; }

// Called through a vtable slot of an abstract class, which never happens.
extern "C" void __cxa_pure_virtual() { __builtin_trap(); }
