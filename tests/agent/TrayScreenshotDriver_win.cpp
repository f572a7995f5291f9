// Shows the agent's icon menu for tools/tray-screenshot.sh: hosts a
// notification area, starts the installed agent, opens the icon's menu as a
// right click on the icon does, prints the menu's rectangle (x y w h) and
// keeps it open until the file named by its argument exists; then it ends
// the agent.
//   tray_screenshot_driver DONE_FILE
#include <cstdio>

#include "FakeTray_win.h"
#include "TrundleNames.h"
#include "WineTestSupport_win.h"

namespace {

const wchar_t kAgent[] = L"C:\\program files\\Trundle\\TrundleAgent.exe";

HWND VisibleMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  FakeTray tray;
  OwnedProcess agent;
  if (!agent.Start(L"\"" + std::wstring(kAgent) + L"\"", kInstallFolderOnC)) return 1;
  std::optional<TrayIconSeen> icon;
  if (!WaitUntil(
          [&] {
            icon = tray.IconOf(FindWindowW(kAgentWindowClassW, kAgentWindowTitleW));
            return icon && icon->version == NOTIFYICON_VERSION_4;
          },
          20000)) {
    return 1;
  }
  // Where a notification area at the bottom right would anchor it.
  int x = GetSystemMetrics(SM_CXSCREEN) - 24, y = GetSystemMetrics(SM_CYSCREEN) - 8;
  PostMessageW(icon->window, icon->callbackMessage, MAKEWPARAM(x, y),
               MAKELPARAM(WM_CONTEXTMENU, icon->id));
  HWND menu = nullptr;
  if (!WaitUntil([&] { return (menu = VisibleMenu()) != nullptr; }, 10000)) return 1;
  WaitUntil([] { return false; }, 300);  // painted
  RECT r;
  GetWindowRect(menu, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  std::fflush(stdout);
  WaitUntil([&] { return GetFileAttributesW(argv[1]) != INVALID_FILE_ATTRIBUTES; }, 30000);
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  HANDLE exitEvent = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
  if (exitEvent) {
    SetEvent(exitEvent);
    CloseHandle(exitEvent);
  }
  agent.Wait(10000);
  return 0;
}
