#include "WindowDpi_win.h"

#include "Owners_win.h"

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
  if (dpi == 0) {
    win32::WindowDc screen(nullptr);
    dpi = static_cast<UINT>(::GetDeviceCaps(screen.Get(), LOGPIXELSY));
  }
  return dpi ? dpi : 96;
}

int ScaleForWindow(HWND window, int length) {
  return ::MulDiv(length, static_cast<int>(WindowDpi(window)), 96);
}
