// Helpers for the agent's tests under Wine: paths of the built programs,
// processes that end with the test, and bounded waits on conditions.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "OwnedProcess_win.h"

// A path of the Linux file system as Wine sees it (drive Z:).
inline std::wstring HostPath(const char* linuxPath) {
  std::wstring path = L"Z:";
  for (const char* p = linuxPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return path;
}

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

// The first visible top-level window of a process, or null.
inline HWND TopWindowOf(DWORD processId, const wchar_t* className = nullptr) {
  struct Search {
    DWORD id;
    const wchar_t* className;
    HWND found;
  } search{processId, className, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->id || !IsWindowVisible(window)) return TRUE;
        if (s->className) {
          wchar_t name[64];
          GetClassNameW(window, name, 64);
          if (lstrcmpiW(name, s->className) != 0) return TRUE;
        }
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}
