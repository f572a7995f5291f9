#include "SingleInstance_win.h"

#include <string>

#include "RunningProgram_win.h"
#include "ThisProgram_win.h"
#include "Trace_win.h"

bool CSingleInstance::Claim(const wchar_t* frameClass, int attempts, DWORD intervalMs) {
  std::wstring path = win32::ThisProgramPath();
  std::wstring name = L"Local\\TrundleFramework:";
  for (wchar_t c : path) {
    if (c == L'\\') c = L'/';
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + (L'a' - L'A'));
    name += c;
  }
  m_mutex.Reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
  if (!m_mutex) TRUNDLE_TRACE_FAILURE("CreateMutexW", GetLastError());
  if (m_mutex && ::GetLastError() != ERROR_ALREADY_EXISTS) return true;

  for (int i = 0; i < attempts; ++i) {
    if (HWND other = win32::FindProgramWindow(frameClass, path.c_str(), ::GetCurrentProcessId())) {
      win32::BringToFront(other);
      return false;
    }
    ::Sleep(intervalMs);
  }
  return true;
}
