#include "ShellIcons_win.h"

#include <shellapi.h>

#include "Trace_win.h"

int ShellIconIndex(const std::wstring& path) {
  // The dialog's paths are root-relative (on the current drive); the shell
  // here parses only full ones.
  wchar_t full[MAX_PATH];
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0) TRUNDLE_TRACE_FAILURE("GetFullPathNameW", GetLastError());
  const wchar_t* lookup = length > 0 && length < MAX_PATH ? full : path.c_str();
  SHFILEINFOW info = {};
  SHGetFileInfoW(lookup, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  return info.iIcon;
}

HIMAGELIST ShellSmallIcons() {
  // No file of that name needs to exist.
  SHFILEINFOW info = {};
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"dummy.txt", 0, &info, sizeof info,
                     SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
}
