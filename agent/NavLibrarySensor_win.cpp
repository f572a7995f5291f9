#include "NavLibrarySensor_win.h"

#include <windows.h>

#include <string>

#include "ThisProgram_win.h"
#include "Trace_win.h"
#include "WideText_win.h"

namespace {

// "<folder of this program>\name", or empty when the program's path cannot
// be had.
std::wstring BesideProgram(const wchar_t* name) {
  const std::wstring folder = win32::ThisProgramFolder();
  return folder.empty() ? folder : folder + name;
}

}  // namespace

// By its full path; what it imports comes from its own folder or the
// system folder.
void* Win32NavLoader::Load(const char16_t* name) {
  const std::wstring path = BesideProgram(win32::Wide(name));
  if (path.empty()) return nullptr;
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) TRUNDLE_TRACE_FAILURE("LoadLibraryExW", GetLastError());
  return module;
}

void* Win32NavLoader::Find(void* module, const char* name) {
  FARPROC function = GetProcAddress(static_cast<HMODULE>(module), name);
  if (function == nullptr) TRUNDLE_TRACE_FAILURE("GetProcAddress", GetLastError());
  return reinterpret_cast<void*>(function);
}

void Win32NavLoader::Free(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
