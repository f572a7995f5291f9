// Running programs: the executable a process runs, and finding another
// program's window by its window class and executable, and bringing it to the
// front.
#pragma once

#include <windows.h>

#include <string>

#include "Owners_win.h"
#include "Trace_win.h"

namespace win32 {

// The full path of the executable that process processId runs; empty when
// the process cannot be asked.
inline std::wstring ProcessImagePath(DWORD processId) {
  UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return std::wstring();
  wchar_t image[MAX_PATH];
  DWORD size = MAX_PATH;
  if (!::QueryFullProcessImageNameW(process.Get(), 0, image, &size)) {
    TRUNDLE_TRACE_FAILURE("QueryFullProcessImageNameW", GetLastError());
    return std::wstring();
  }
  return std::wstring(image, size);
}

// Whether process processId runs the executable at path (compared without
// case); false when the process cannot be asked.
inline bool ProcessRunsFrom(DWORD processId, const wchar_t* path) {
  const std::wstring image = ProcessImagePath(processId);
  return !image.empty() && lstrcmpiW(image.c_str(), path) == 0;
}

struct ProgramWindowSearch {
  const wchar_t* windowClass;
  const wchar_t* path;
  DWORD skippedProcess;
  HWND found;
};

inline BOOL CALLBACK LookAtProgramWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ProgramWindowSearch*>(param);
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  if (lstrcmpW(className, search->windowClass) != 0) return TRUE;
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  if (processId == search->skippedProcess) return TRUE;
  if (!ProcessRunsFrom(processId, search->path)) return TRUE;
  search->found = window;
  return FALSE;
}

// The first top-level window of windowClass whose process runs from path,
// passing over the windows of process skippedProcess (0: none); null when
// there is none.
inline HWND FindProgramWindow(const wchar_t* windowClass, const wchar_t* path,
                              DWORD skippedProcess = 0) {
  ProgramWindowSearch search{windowClass, path, skippedProcess, nullptr};
  ::EnumWindows(LookAtProgramWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Restores a minimised window and brings it to the front.
inline bool BringToFront(HWND window) {
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  return ::SetForegroundWindow(window) != FALSE;
}

}  // namespace win32
