// What the agent's benchmarks under Wine share: a microsecond clock,
// starting the test target, and waiting until a window is in front and until
// the sensor has it registered.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "NavChannel_win.h"
#include "WineTestSupport_win.h"

// Microseconds from the performance counter.
inline double NowUs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return 1e6 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Starts the test target with a window of this title; its window, or null.
inline HWND StartTarget(OwnedProcess& target, const std::wstring& exe, const wchar_t* title) {
  target.Start(L"\"" + exe + L"\" " + title);
  HWND window = nullptr;
  WaitUntil([&] { return (window = TopWindowOf(target.id(), L"AgentTarget")) != nullptr; });
  return window;
}

// Brings the window to the front and waits until it is there.
inline bool Front(HWND window) {
  return WaitUntil([&] {
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    return GetForegroundWindow() == window;
  });
}

// Whether the sensor has the window registered for rotation and touch.
inline bool Armed(HWND window) {
  std::string reply;
  char want[64];
  snprintf(want, sizeof want, "window 0x%llX modes 4 5",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return NavRequest("status", &reply, 500) && reply.rfind(want, 0) == 0;
}
