// Helpers for the tests under Wine that start the installed programs: paths
// of the built programs, processes that end with the test, bounded waits on
// conditions and the programs' windows.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <functional>
#include <string>
#include <utility>

#include "HostPath.h"
#include "OwnedProcess_win.h"
#include "ProcessModules_win.h"
#include "WindowSearch_win.h"

// How long a test waits for an effect: long enough for a busy two-core
// machine, where starting a program under Wine can take seconds.
constexpr DWORD kEffectTimeoutMs = 15000;
// How long a test waits for a program it started to come up: a process start
// under Wine on a loaded two-core machine can take many seconds.
constexpr DWORD kStartTimeoutMs = 30000;

// Polls the condition every few milliseconds until it holds or timeoutMs
// have passed; true when it held.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kEffectTimeoutMs) {
  ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

// Checks that the condition holds all the time for periodMs: for what must
// not change (the agent's ticks meanwhile, a turn that must do nothing).
// True when it never failed.
inline bool HoldsFor(const std::function<bool()>& condition, DWORD periodMs) {
  return !WaitUntil([&] { return !condition(); }, periodMs);
}

// The first visible top-level window of a process, of the class when one is
// given; or null.
inline HWND TopWindowOf(DWORD processId, const wchar_t* className = nullptr) {
  return FindTopLevelWindow([&](HWND window) {
    return ProcessIdOf(window) == processId && IsWindowVisible(window) &&
           (!className || HasClass(window, className));
  });
}

// Whether a module with this file name is loaded in the process, of either
// kind.
inline bool ModuleLoadedIn(DWORD processId, const wchar_t* fileName) {
  // The lists read while the process loads or frees a module can fail
  // (ERROR_BAD_LENGTH, or a partial read of its module list): they are read
  // again, unless there is no such process.
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool found = false;
    if (win32::ProcessHasModule(processId, fileName, &found)) return found;
    if (GetLastError() == ERROR_INVALID_PARAMETER) return false;
  }
  return false;
}
