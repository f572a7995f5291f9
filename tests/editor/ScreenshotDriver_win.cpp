// Puts the editor into the states the screenshots show, one step per run:
//   start   sample settings, notepad in front, then the editor started and
//           shown (its status bar names notepad and the row that governs it)
//   dialog  the item dialog opened on the first row and filled in
// Each step prints the rectangle of the window to photograph: x y w h; start
// prints the status bar's rectangle on a second line.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "Items.h"
#include "TrundleNames.h"

namespace {

void PrintRect(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "start") == 0) {
    ResetSettingsFolder();
    ItemRecord keys = Item(u"pword.exe", u"", 3, 0);
    keys.cwKeyCode = 0x28;
    keys.cwKeyData = 0x01500001;
    keys.ccwKeyCode = 0x26;
    keys.ccwKeyData = 0x01480001;
    WriteBytes(SettingsFile(),
               RecordBytes({Item(u"tmail.exe", u"", 2, 1), Item(u"", u"Calendar", 4, 2), keys,
                            Item(u"notepad.exe", u"", 1, 1), MakeDefaultRecord()}));
    ::CreateDirectoryW(EditorFolder().c_str(), nullptr);
    // The window in front before the editor, for its status bar.
    STARTUPINFOW padStartup = {};
    padStartup.cb = sizeof padStartup;
    PROCESS_INFORMATION pad = {};
    std::wstring padCommand = L"notepad.exe";
    if (::CreateProcessW(nullptr, padCommand.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                         nullptr, nullptr, &padStartup, &pad)) {
      HWND padWindow = nullptr;
      WaitUntil([&] { return (padWindow = ::FindWindowW(L"Notepad", nullptr)) != nullptr; });
      WaitUntil([&] {
        ::SetForegroundWindow(padWindow);
        return ::GetForegroundWindow() == padWindow;
      });
      ::MoveWindow(padWindow, 500, 0, 400, 300, TRUE);
      ::CloseHandle(pad.hThread);
      ::CloseHandle(pad.hProcess);
    }
    std::wstring exe = EditorFolder() + L"TrundleSettings.exe";
    ::CopyFileW(BuiltEditorPath().c_str(), exe.c_str(), FALSE);
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                          nullptr, EditorFolder().c_str(), &startup, &info)) {
      return 1;
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    HWND frame = nullptr;
    if (!WaitUntil([&] {
          return (frame = ::FindWindowW(kEditorWindowClassW, L"TrundleSettings")) != nullptr;
        }))
      return 1;
    ::MoveWindow(frame, 0, 0, 480, 560, TRUE);
    ::PostMessageW(::FindWindowExW(frame, nullptr, L"SysListView32", nullptr), WM_KEYDOWN, VK_HOME,
                   0x01470001);
    HWND bar = ::FindWindowExW(frame, nullptr, L"msctls_statusbar32", nullptr);
    WaitUntil([&] {
      wchar_t text[8] = {};
      ::SendMessageW(bar, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(text));
      return text[0] == L'n';
    });
    ::Sleep(300);  // let the list repaint before the picture
    PrintRect(frame);
    PrintRect(bar);
    return 0;
  }
  if (std::strcmp(argv[1], "dialog") == 0) {
    HWND frame = ::FindWindowW(kEditorWindowClassW, L"TrundleSettings");
    if (!frame) return 1;
    ::PostMessageW(frame, WM_COMMAND, ID_ITEM_EDIT, 0);
    HWND dialog = nullptr;
    if (!WaitUntil([&] { return (dialog = ::FindWindowW(L"#32770", L"Dialog")) != nullptr; }))
      return 1;
    ::Sleep(300);
    PrintRect(dialog);
    return 0;
  }
  return 2;
}
