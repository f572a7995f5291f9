// The agent's icon in the notification area: added with the tooltip
// "Trundle" (version 4 callbacks), added again when the notification area is
// created anew ("TaskbarCreated"), removed when the agent's window goes. Its
// picture and tooltip show the pause. Its menu runs the commands through the
// actions the agent gives; a double click runs the menu's default entry.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class TrayIcon {
 public:
  struct Actions {
    std::function<bool()> paused;
    std::function<void()> pause;
    std::function<void()> resume;
    std::function<void()> exit;
    std::u16string editorPath;
  };

  // Adds the icon for window, if there is a notification area now;
  // otherwise it is added when one appears.
  void Start(HWND window, HINSTANCE instance, Actions actions);
  // The icon's callback, its menu's commands, "TaskbarCreated" and the end
  // of the window; true with *result when the message was one of them.
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

 private:
  // Adds the icon, or takes it as there when the notification area already
  // holds it (one that outlived its "TaskbarCreated" refuses a second add).
  bool Add();
  // The picture and tooltip of the current state.
  void ShowState();
  void Remove();
  void OpenMenu(WPARAM anchor);
  bool Run(WORD command);  // false for a command not of the menu

  HWND m_window = nullptr;
  HICON m_icon = nullptr;
  HICON m_pausedIcon = nullptr;
  UINT m_callbackMessage = 0;
  UINT m_taskbarCreated = 0;
  bool m_added = false;
  bool m_version4 = false;
  bool m_menuOpen = false;
  Actions m_actions;
};
