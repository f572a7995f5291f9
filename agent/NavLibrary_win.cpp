#include "NavLibrary_win.h"

#include <windows.h>

void* Win32NavLoader::Load(const char16_t* name) { return LoadLibraryW(reinterpret_cast<const wchar_t*>(name)); }

void* Win32NavLoader::Find(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void Win32NavLoader::Free(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
