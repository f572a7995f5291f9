// Between the watcher's ticks: the window in front is looked at again as
// soon as it may have changed. The engine in the hooked window posts
// kForegroundChangedMessage to the agent's window when that window loses the
// activation; while another window is in front, a check on a thread of its
// own looks at the front as FollowPolicy says and posts the same message on
// a change; and the platform's foreground event is taken where it is
// delivered.
#pragma once

#include <windows.h>

#include <atomic>

#include "FollowPolicy.h"
#include "Owners_win.h"

class ForegroundFollow {
 public:
  // Follows the front on behalf of the agent's window.
  void Start(HWND window);
  void Stop();
  // After the watcher looked at the front and found front there: the check
  // polls while the window in front is not the target.
  void Update(WindowRef front, WindowRef target);

 private:
  static DWORD WINAPI CheckThread(void* self);
  void Check();

  HWND m_window = nullptr;
  FollowPolicy m_policy;
  win32::UniqueWinEventHook m_hook;
  win32::UniqueHandle m_thread;
  win32::UniqueHandle m_wake;
  std::atomic<bool> m_stop{false};
};
