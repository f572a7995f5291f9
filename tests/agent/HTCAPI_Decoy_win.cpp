// A library that bears the sensor library's name but must never be loaded:
// when it is, it leaves a file "<its own path>.loaded" beside itself. It
// offers the three functions, so an agent that took it would start.
#include <windows.h>

extern "C" __declspec(dllexport) DWORD HTCNavOpen(HWND, DWORD) { return 1; }
extern "C" __declspec(dllexport) DWORD HTCNavSetMode(HWND, DWORD) { return 1; }
extern "C" __declspec(dllexport) DWORD HTCNavClose(DWORD) { return 1; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t path[MAX_PATH + 8];
  DWORD n = GetModuleFileNameW(instance, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return TRUE;
  lstrcatW(path, L".loaded");
  HANDLE marker = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  return TRUE;
}
