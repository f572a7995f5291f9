#include "EditorLauncher_win.h"

#include <windows.h>

#include "FrameWnd_win.h"
#include "Owners_win.h"

namespace {

const wchar_t* W(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

struct EditorSearch {
  const wchar_t* path;
  HWND found;
};

bool RunsFrom(DWORD processId, const wchar_t* path) {
  win32::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  wchar_t image[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  bool same =
      QueryFullProcessImageNameW(process.Get(), 0, image, &size) && lstrcmpiW(image, path) == 0;
  return same;
}

BOOL CALLBACK LookAtWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<EditorSearch*>(param);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpW(name, kFrameClassName) != 0) return TRUE;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (!RunsFrom(processId, search->path)) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

bool OpenSettingsEditor(const std::u16string& editorPath) {
  EditorSearch search{W(editorPath), nullptr};
  EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&search));
  if (search.found) {
    if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
    return SetForegroundWindow(search.found) != FALSE;
  }
  std::u16string folder = editorPath.substr(0, editorPath.find_last_of(u'\\') + 1);
  std::wstring command = L"\"" + std::wstring(W(editorPath)) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(W(editorPath), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : W(folder), &startup, &started)) {
    return false;
  }
  // The editor runs on by itself.
  win32::UniqueHandle thread(started.hThread);
  win32::UniqueHandle process(started.hProcess);
  return true;
}
