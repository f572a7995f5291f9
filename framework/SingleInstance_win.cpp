#include "SingleInstance_win.h"

#include <string>

namespace {

std::wstring OwnPath() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

std::wstring ProcessPath(DWORD pid) {
  win32::UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return std::wstring();
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  std::wstring result;
  if (::QueryFullProcessImageNameW(process.Get(), 0, path, &size)) result.assign(path, size);
  return result;
}

struct Search {
  const wchar_t* frameClass;
  std::wstring ownPath;
  DWORD ownPid;
  HWND found;
};

BOOL CALLBACK LookAtWindow(HWND hwnd, LPARAM lParam) {
  Search* search = reinterpret_cast<Search*>(lParam);
  wchar_t className[64] = {};
  ::GetClassNameW(hwnd, className, 64);
  if (lstrcmpW(className, search->frameClass) != 0) return TRUE;
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->ownPid) return TRUE;
  if (lstrcmpiW(ProcessPath(pid).c_str(), search->ownPath.c_str()) != 0) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

bool CSingleInstance::Claim(const wchar_t* frameClass, int attempts, DWORD intervalMs) {
  std::wstring path = OwnPath();
  std::wstring name = L"Local\\TrundleFramework:";
  for (wchar_t c : path) {
    if (c == L'\\') c = L'/';
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + (L'a' - L'A'));
    name += c;
  }
  m_mutex.Reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
  if (m_mutex && ::GetLastError() != ERROR_ALREADY_EXISTS) return true;

  Search search = {frameClass, path, ::GetCurrentProcessId(), nullptr};
  for (int i = 0; i < attempts; ++i) {
    ::EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      if (::IsIconic(search.found)) ::ShowWindow(search.found, SW_RESTORE);
      ::SetForegroundWindow(search.found);
      return false;
    }
    ::Sleep(intervalMs);
  }
  return true;
}
