// The translators' platform operations over Win32.
#pragma once

#include <windows.h>
// after windows.h
#include <mmsystem.h>

#include "EnginePort.h"

inline HWND ToWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle FromWindow(HWND window) { return reinterpret_cast<WindowHandle>(window); }

class Win32EnginePort final : public EnginePort {
 public:
  bool Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    return PostMessageW(ToWindow(window), message, wParam, lParam) != FALSE;
  }
  uint32_t Clock() override { return timeGetTime(); }
  WindowHandle Focus() override { return FromWindow(GetFocus()); }
  bool IsWindow(WindowHandle window) override { return ::IsWindow(ToWindow(window)) != FALSE; }
};
