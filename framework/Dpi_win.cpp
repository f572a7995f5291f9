/*
 * Turns a window's DPI into pixel lengths and bitmap choices, with 96 as the unscaled base.
 */
#include "Dpi_win.h"

#include "Owners_win.h"

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up once at run time, so that the program still loads where user32 lacks the function.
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
  // At 144 DPI a length of 10 becomes 15.
  return ::MulDiv(length, static_cast<int>(WindowDpi(window)), 96);
}

int ArtPercent(UINT dpi) {
  if (dpi >= 192) return 200;
  if (dpi >= 144) return 150;
  return 100;
}

UINT ArtBitmapId(UINT id, int percent) {
  if (percent == 200) return id + 2000;
  if (percent == 150) return id + 1000;
  return id;
}
