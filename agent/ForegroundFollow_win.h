// Between the watcher's ticks: the window in front is looked at again as
// soon as it may have changed. The engine in the hooked window posts
// kForegroundChangedMessage to the agent's window when that window loses the
// activation; while the window in front is not the hooked one (a window
// without a rule, the desktop), no engine can tell, so a light check on a
// thread of its own polls the front and posts the same message on a change;
// and the platform's foreground event is taken where it is delivered.
#pragma once

#include <windows.h>

#include <atomic>

#include "Owners_win.h"
#include "Watcher.h"

class ForegroundFollow {
 public:
  // The check polls every kFastMs for kFastSpanMs after the front last
  // changed, then every kSlowMs: a window without a rule left in front for
  // long costs the agent next to nothing.
  static constexpr DWORD kFastMs = 50;
  static constexpr DWORD kFastSpanMs = 5000;
  static constexpr DWORD kSlowMs = 200;

  // Follows the front on behalf of the agent's window.
  void Start(HWND window);
  void Stop();
  // After the watcher looked at the front: the check polls while the window
  // in front is not the target.
  void Update(WindowRef target);

 private:
  static DWORD WINAPI CheckThread(void* self);
  DWORD Period() const;

  HWND m_window = nullptr;
  win32::UniqueWinEventHook m_hook;
  win32::UniqueHandle m_thread;
  win32::UniqueHandle m_wake;
  std::atomic<bool> m_polling{false};
  std::atomic<bool> m_stop{false};
  std::atomic<HWND> m_seen{nullptr};
  std::atomic<ULONGLONG> m_changedAt{0};
};
