#include "EditorLauncher_win.h"

#include <windows.h>

#include "FrameWnd_win.h"
#include "Owners_win.h"
#include "RunningProgram_win.h"
#include "Trace_win.h"

namespace {

const wchar_t* W(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

bool OpenSettingsEditor(const std::u16string& editorPath) {
  if (HWND running = win32::FindProgramWindow(kFrameClassName, W(editorPath))) {
    return win32::BringToFront(running);
  }
  std::u16string folder = editorPath.substr(0, editorPath.find_last_of(u'\\') + 1);
  std::wstring command = L"\"" + std::wstring(W(editorPath)) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(W(editorPath), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : W(folder), &startup, &started)) {
    TRUNDLE_TRACE_FAILURE("CreateProcessW", GetLastError());
    return false;
  }
  // The editor runs on by itself.
  win32::UniqueHandle thread(started.hThread);
  win32::UniqueHandle process(started.hProcess);
  return true;
}
