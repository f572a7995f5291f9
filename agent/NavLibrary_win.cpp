#include "NavLibrary_win.h"

#include <windows.h>

#include <string>

#include "Trace_win.h"
#include "WideText_win.h"

namespace {

// "<folder of this program>\name", or empty when the program's path does
// not fit.
std::wstring BesideProgram(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) {
      TRUNDLE_TRACE_FAILURE("GetModuleFileNameW", GetLastError());
      return {};
    }
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  const size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return {};
  path.resize(slash + 1);
  return path + name;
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
