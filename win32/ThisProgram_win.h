// The running program's own path and folder, whatever their length.
#pragma once

#include <windows.h>

#include <string>

#include "Trace_win.h"

namespace win32 {

// The full path of the running program; empty when it cannot be had.
inline std::wstring ThisProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) {
      TRUNDLE_TRACE_FAILURE("GetModuleFileNameW", GetLastError());
      return {};
    }
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

// The running program's folder with its closing backslash; empty when its
// path cannot be had.
inline std::wstring ThisProgramFolder() {
  std::wstring path = ThisProgramPath();
  const size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return {};
  path.resize(slash + 1);
  return path;
}

}  // namespace win32
