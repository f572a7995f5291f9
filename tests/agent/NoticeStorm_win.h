// A storm of foreground notices: a thread of the test process posts the
// engine's notice to the agent's hidden window as fast as it can, as any
// process may, until the storm goes out of scope or the window is gone.
#pragma once

#include <windows.h>

#include <atomic>

#include "AgentWindow.h"

class NoticeStorm {
 public:
  explicit NoticeStorm(HWND agentWindow) : m_window(agentWindow) {
    m_thread = CreateThread(nullptr, 0, Post, this, 0, nullptr);
  }
  NoticeStorm(const NoticeStorm&) = delete;
  NoticeStorm& operator=(const NoticeStorm&) = delete;
  ~NoticeStorm() {
    m_stop = true;
    if (m_thread) {
      WaitForSingleObject(m_thread, INFINITE);
      CloseHandle(m_thread);
    }
  }

  bool started() const { return m_thread != nullptr; }
  // Notices posted so far.
  unsigned long long posted() const { return m_posted; }
  // Still posting: the window takes the notices.
  bool raging() const { return !m_ended; }

 private:
  static DWORD WINAPI Post(void* self) {
    auto& storm = *static_cast<NoticeStorm*>(self);
    while (!storm.m_stop) {
      if (PostMessageW(storm.m_window, kForegroundChangedMessage, 0, 0)) {
        ++storm.m_posted;
      } else if (!IsWindow(storm.m_window)) {
        break;
      }
    }
    storm.m_ended = true;
    return 0;
  }

  HWND m_window;
  HANDLE m_thread = nullptr;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_ended{false};
  std::atomic<unsigned long long> m_posted{0};
};
