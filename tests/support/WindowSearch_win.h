// Finding the windows of the programs a test drives: the first top-level
// window a condition accepts, and what a condition asks of a window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct TopLevelSearch {
  const std::function<bool(HWND)>* accepts;
  HWND found;
};

inline BOOL CALLBACK AcceptTopLevelWindow(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<TopLevelSearch*>(param);
  if (!(*s->accepts)(window)) return TRUE;
  s->found = window;
  return FALSE;
}

// The first top-level window, in z-order, that accepts; null when none does.
inline HWND FindTopLevelWindow(const std::function<bool(HWND)>& accepts) {
  TopLevelSearch search{&accepts, nullptr};
  EnumWindows(AcceptTopLevelWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline DWORD ProcessIdOf(HWND window) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return owner;
}

// Whether the window's class is className, in any case ("#32770" for a
// dialog, "#32768" for a popup menu).
inline bool HasClass(HWND window, const wchar_t* className) {
  wchar_t name[256];
  return GetClassNameW(window, name, 256) && lstrcmpiW(name, className) == 0;
}

// The window's text, up to 511 characters.
inline std::wstring WindowText(HWND window) {
  wchar_t text[512] = L"";
  GetWindowTextW(window, text, 512);
  return text;
}
