#include "TrayIcon_win.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cwchar>
#include <utility>

#include "EditorLauncher_win.h"
#include "Trace_win.h"
#include "TrayMenu.h"
#include "WideText_win.h"

static_assert(kTrayContextMenu == WM_CONTEXTMENU);
static_assert(kTrayRightButtonUp == WM_RBUTTONUP);
static_assert(kTraySelect == NIN_SELECT);
static_assert(kTrayKeySelect == NIN_KEYSELECT);

namespace {

constexpr UINT kIconId = 1;
constexpr int kIconResource = 5;
constexpr int kPausedIconResource = 6;

void SetTip(NOTIFYICONDATAW& data, std::u16string_view tip) {
  size_t n = tip.size() < ARRAYSIZE(data.szTip) ? tip.size() : ARRAYSIZE(data.szTip) - 1;
  wmemcpy(data.szTip, win32::Wide(tip.data()), n);
  data.szTip[n] = 0;
}

// The icon's entry for window; the caller fills in the fields flags name.
NOTIFYICONDATAW IconData(HWND window, UINT flags) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kIconId;
  data.uFlags = flags;
  return data;
}

HICON LoadSmallIcon(HINSTANCE instance, int resource) {
  auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), 0));
  if (!icon) TRUNDLE_TRACE_FAILURE("LoadImageW", GetLastError());
  return icon;
}

}  // namespace

void TrayIcon::Start(HWND window, HINSTANCE instance, Actions actions) {
  m_window = window;
  m_actions = std::move(actions);
  m_callbackMessage = RegisterWindowMessageW(L"Trundle_TrayIcon");
  m_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  // An elevated agent still hears a new notification area.
  ChangeWindowMessageFilterEx(window, m_taskbarCreated, MSGFLT_ALLOW, nullptr);
  m_icon = LoadSmallIcon(instance, kIconResource);
  m_pausedIcon = LoadSmallIcon(instance, kPausedIconResource);
  Add();
}

bool TrayIcon::Add() {
  bool paused = m_actions.paused();
  NOTIFYICONDATAW data = IconData(m_window, NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  data.uCallbackMessage = m_callbackMessage;
  data.hIcon = paused && m_pausedIcon ? m_pausedIcon : m_icon;
  SetTip(data, TrayTip(paused));
  m_added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  if (!m_added) {
    DWORD error = GetLastError();
    m_added = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    if (!m_added) {
      TRUNDLE_TRACE_FAILURE("Shell_NotifyIconW(NIM_ADD)", error);
      return false;
    }
  }
  data.uVersion = NOTIFYICON_VERSION_4;
  m_version4 = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
  return true;
}

void TrayIcon::ShowState() {
  if (!m_added) return;
  bool paused = m_actions.paused();
  NOTIFYICONDATAW data = IconData(m_window, NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  data.hIcon = paused && m_pausedIcon ? m_pausedIcon : m_icon;
  SetTip(data, TrayTip(paused));
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::Remove() {
  // Whatever the agent believes: a notification area may hold the icon
  // although an add was refused.
  NOTIFYICONDATAW data = IconData(m_window, 0);
  Shell_NotifyIconW(NIM_DELETE, &data);
  m_added = false;
  for (HICON* icon : {&m_icon, &m_pausedIcon}) {
    if (*icon) DestroyIcon(*icon);
    *icon = nullptr;
  }
}

void TrayIcon::OpenMenu(WPARAM anchor) {
  if (m_menuOpen) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) {
    TRUNDLE_TRACE_FAILURE("CreatePopupMenu", GetLastError());
    return;
  }
  for (const TrayMenuEntry& entry : TrayMenuEntries(m_actions.paused())) {
    if (entry.command == TrayCommand::None) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      std::u16string text(entry.text);
      AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.command), win32::Wide(text));
      if (entry.isDefault) SetMenuDefaultItem(menu, static_cast<UINT>(entry.command), FALSE);
    }
  }
  POINT at;
  if (m_version4) {
    at = POINT{GET_X_LPARAM(anchor), GET_Y_LPARAM(anchor)};
  } else {
    GetCursorPos(&at);
  }
  UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  // The documented pattern: the owner in front while the menu is up, so that
  // a click elsewhere closes it, and a message afterwards so that it closes
  // at once.
  HWND front = GetForegroundWindow();
  m_menuOpen = true;
  SetForegroundWindow(m_window);
  UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, align | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y,
      m_window, nullptr));
  PostMessageW(m_window, WM_NULL, 0, 0);
  m_menuOpen = false;
  DestroyMenu(menu);
  if (chosen != 0) Run(static_cast<WORD>(chosen));
  // The window that was in front gets the front back (after the command, so
  // that a pause lets go of it first), unless the user clicked another one
  // or asked for the editor: the hidden window neither stays in front nor
  // hands the front on when the agent ends.
  if (chosen != static_cast<UINT>(TrayCommand::Settings) && GetForegroundWindow() == m_window &&
      front && front != m_window && IsWindow(front)) {
    SetForegroundWindow(front);
  }
}

bool TrayIcon::Run(WORD command) {
  switch (static_cast<TrayCommand>(command)) {
    case TrayCommand::Settings:
      OpenSettingsEditor(m_actions.editorPath);
      return true;
    case TrayCommand::Pause:
      m_actions.pause();
      ShowState();
      return true;
    case TrayCommand::Resume:
      m_actions.resume();
      ShowState();
      return true;
    case TrayCommand::Exit:
      m_actions.exit();
      return true;
    default:
      return false;
  }
}

bool TrayIcon::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* result) {
  if (!m_window || window != m_window) return false;
  *result = 0;
  if (message == m_callbackMessage) {
    switch (CallbackAction(static_cast<uint32_t>(lParam), m_version4)) {
      case TrayCallbackAction::OpenMenu:
        OpenMenu(wParam);
        break;
      case TrayCallbackAction::RunDefault:
        if (!m_menuOpen) {
          for (const TrayMenuEntry& entry : TrayMenuEntries(m_actions.paused())) {
            if (entry.isDefault) Run(static_cast<WORD>(entry.command));
          }
        }
        break;
      case TrayCallbackAction::None:
        break;
    }
    return true;
  }
  if (message == m_taskbarCreated) {
    // A new notification area, or the same one asking again.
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
