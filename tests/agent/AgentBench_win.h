// What the agent's benchmarks under Wine share: a microsecond clock, reading a
// host file, and waiting until a window is in front and until the sensor has
// it registered.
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

// The file's first 4 KB, read through Wine's Z: drive; empty when it cannot
// be opened.
inline std::string ReadHostFile(const std::wstring& path) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  char buffer[4096];
  DWORD got = 0;
  std::string text;
  if (ReadFile(file, buffer, sizeof buffer, &got, nullptr)) text.assign(buffer, got);
  CloseHandle(file);
  return text;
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
