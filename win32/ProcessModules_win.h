// Whether another process has a module of a given file name loaded, for a
// program of this one's kind (a Toolhelp snapshot) and for a 32-bit one seen
// from a 64-bit program, where a snapshot fails: its 32-bit module list
// (K32EnumProcessModulesEx with LIST_MODULES_32BIT).
#pragma once

#include <windows.h>
// after windows.h
#include <psapi.h>
#include <tlhelp32.h>

#include "Owners_win.h"
#include "ProcessKind_win.h"

namespace win32 {

namespace detail {

inline bool InThirtyTwoBitList(DWORD processId, const wchar_t* fileName, bool* found) {
  UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process) return false;
  HMODULE modules[1024];
  DWORD bytes = 0;
  if (!K32EnumProcessModulesEx(process.Get(), modules, sizeof modules, &bytes,
                               LIST_MODULES_32BIT)) {
    return false;
  }
  *found = false;
  const DWORD count = bytes / sizeof(HMODULE);
  for (DWORD i = 0; i < count && i < 1024 && !*found; ++i) {
    wchar_t name[MAX_PATH] = L"";
    if (K32GetModuleBaseNameW(process.Get(), modules[i], name, MAX_PATH) != 0) {
      *found = lstrcmpiW(name, fileName) == 0;
    }
  }
  return true;
}

}  // namespace detail

// *found tells whether the module is loaded there; false when the lists
// could not be read (no such process, or one that is starting or ending).
inline bool ProcessHasModule(DWORD processId, const wchar_t* fileName, bool* found) {
  {
    UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (process && IsNarrowerThanThis(process.Get())) {
      return detail::InThirtyTwoBitList(processId, fileName, found);
    }
  }
  UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
  if (!snapshot) return false;
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof entry;
  *found = false;
  for (BOOL more = Module32FirstW(snapshot.Get(), &entry); more && !*found;
       more = Module32NextW(snapshot.Get(), &entry)) {
    *found = lstrcmpiW(entry.szModule, fileName) == 0;
  }
  return true;
}

}  // namespace win32
