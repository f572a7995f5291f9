#include "EditorLauncher_win.h"

#include <windows.h>

#include "Owners_win.h"
#include "RunningProgram_win.h"
#include "Trace_win.h"
#include "TrundleNames.h"
#include "WideText_win.h"

bool OpenSettingsEditor(const std::u16string& editorPath) {
  if (HWND running = win32::FindProgramWindow(kEditorWindowClassW, win32::Wide(editorPath))) {
    return win32::BringToFront(running);
  }
  std::u16string folder = editorPath.substr(0, editorPath.find_last_of(u'\\') + 1);
  std::wstring command = L"\"" + std::wstring(win32::Wide(editorPath)) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(win32::Wide(editorPath), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : win32::Wide(folder), &startup, &started)) {
    TRUNDLE_TRACE_FAILURE("CreateProcessW", GetLastError());
    return false;
  }
  // The editor runs on by itself.
  win32::UniqueHandle thread(started.hThread);
  win32::UniqueHandle process(started.hProcess);
  return true;
}
