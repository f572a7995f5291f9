#include "TrayIcon_win.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cwchar>
#include <utility>

#include "EditorLauncher_win.h"
#include "TrayMenu.h"

static_assert(kTrayContextMenu == WM_CONTEXTMENU);
static_assert(kTrayRightButtonUp == WM_RBUTTONUP);
static_assert(kTraySelect == NIN_SELECT);
static_assert(kTrayKeySelect == NIN_KEYSELECT);

namespace {

constexpr UINT kIconId = 1;
constexpr int kIconResource = 5;

const wchar_t* W(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }

void SetTip(NOTIFYICONDATAW& data, std::u16string_view tip) {
  size_t n = tip.size() < ARRAYSIZE(data.szTip) ? tip.size() : ARRAYSIZE(data.szTip) - 1;
  wmemcpy(data.szTip, W(tip), n);
  data.szTip[n] = 0;
}

}  // namespace

void TrayIcon::Start(HWND window, HINSTANCE instance, Actions actions) {
  window_ = window;
  actions_ = std::move(actions);
  callbackMessage_ = RegisterWindowMessageW(L"Trundle_TrayIcon");
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // An elevated agent still hears a new notification area.
  ChangeWindowMessageFilterEx(window, taskbarCreated_, MSGFLT_ALLOW, nullptr);
  icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                        GetSystemMetrics(SM_CXSMICON),
                                        GetSystemMetrics(SM_CYSMICON), 0));
  Add();
}

bool TrayIcon::Add() {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  SetTip(data, TrayTip(actions_.paused()));
  added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  if (!added_) return false;
  data.uVersion = NOTIFYICON_VERSION_4;
  version4_ = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
  return true;
}

void TrayIcon::ShowTip() {
  if (!added_) return;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_TIP | NIF_SHOWTIP;
  SetTip(data, TrayTip(actions_.paused()));
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::Remove() {
  if (added_) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kIconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
    added_ = false;
  }
  if (icon_) DestroyIcon(icon_);
  icon_ = nullptr;
}

void TrayIcon::OpenMenu(WPARAM anchor) {
  if (menuOpen_) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const TrayMenuEntry& entry : TrayMenuEntries(actions_.paused())) {
    if (entry.command == TrayCommand::None) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      std::u16string text(entry.text);
      AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.command), W(text));
    }
  }
  POINT at;
  if (version4_) {
    at = POINT{GET_X_LPARAM(anchor), GET_Y_LPARAM(anchor)};
  } else {
    GetCursorPos(&at);
  }
  UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  // The documented pattern: the owner in front while the menu is up, so that
  // a click elsewhere closes it, and a message afterwards so that it closes
  // at once.
  HWND front = GetForegroundWindow();
  menuOpen_ = true;
  SetForegroundWindow(window_);
  UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, align | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y,
      window_, nullptr));
  PostMessageW(window_, WM_NULL, 0, 0);
  menuOpen_ = false;
  DestroyMenu(menu);
  if (chosen != 0) Run(static_cast<WORD>(chosen));
  // The window that was in front gets the front back (after the command, so
  // that a pause lets go of it first), unless the user clicked another one
  // or asked for the editor: the hidden window neither stays in front nor
  // hands the front on when the agent ends.
  if (chosen != static_cast<UINT>(TrayCommand::Settings) && GetForegroundWindow() == window_ &&
      front && front != window_ && IsWindow(front)) {
    SetForegroundWindow(front);
  }
}

bool TrayIcon::Run(WORD command) {
  switch (static_cast<TrayCommand>(command)) {
    case TrayCommand::Settings:
      OpenSettingsEditor(actions_.editorPath);
      return true;
    case TrayCommand::Pause:
      actions_.pause();
      ShowTip();
      return true;
    case TrayCommand::Resume:
      actions_.resume();
      ShowTip();
      return true;
    case TrayCommand::Exit:
      actions_.exit();
      return true;
    default:
      return false;
  }
}

bool TrayIcon::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* result) {
  if (!window_ || window != window_) return false;
  *result = 0;
  if (message == callbackMessage_) {
    if (CallbackOpensMenu(static_cast<uint32_t>(lParam), version4_)) OpenMenu(wParam);
    return true;
  }
  if (message == taskbarCreated_) {
    // A new notification area knows nothing of the icon.
    added_ = false;
    Add();
    return true;
  }
  switch (message) {
    case WM_COMMAND:
      return HIWORD(wParam) == 0 && lParam == 0 && Run(LOWORD(wParam));
    case WM_DESTROY:
      Remove();
      return false;  // the agent's own handling ends the loop
    default:
      return false;
  }
}
