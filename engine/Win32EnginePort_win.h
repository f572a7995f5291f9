// The translators' platform operations over Win32.
#pragma once

#include <windows.h>

#include "EnginePort.h"
#include "MillisecondClock.h"

inline HWND ToWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle FromWindow(HWND window) { return reinterpret_cast<WindowHandle>(window); }

class Win32EnginePort final : public EnginePort {
 public:
  bool Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    return PostMessageW(ToWindow(window), message, wParam, lParam) != FALSE;
  }
  // From kernel32's performance counter, so that the engine loads no library
  // of its own into the program.
  uint32_t Clock() override {
    if (m_frequency == 0) {
      LARGE_INTEGER frequency;
      QueryPerformanceFrequency(&frequency);
      m_frequency = static_cast<uint64_t>(frequency.QuadPart);
    }
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return MillisecondsOf(static_cast<uint64_t>(now.QuadPart), m_frequency);
  }
  WindowHandle Focus() override { return FromWindow(GetFocus()); }
  bool IsWindow(WindowHandle window) override { return ::IsWindow(ToWindow(window)) != FALSE; }

 private:
  uint64_t m_frequency = 0;  // counts per second, read at the first use
};
