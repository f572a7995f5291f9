#include "ForegroundFollow_win.h"

#include "AgentWindow.h"
#include "Trace_win.h"

namespace {

HWND notified = nullptr;

void CALLBACK OnForegroundEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  PostMessageW(notified, kForegroundChangedMessage, 0, 0);
}

}  // namespace

void ForegroundFollow::Start(HWND window) {
  m_window = window;
  notified = window;
  m_hook.Reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                               OnForegroundEvent, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  m_wake.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!m_wake) {
    TRUNDLE_TRACE_FAILURE("CreateEventW", GetLastError());
    return;
  }
  m_thread.Reset(CreateThread(nullptr, 0, CheckThread, this, 0, nullptr));
  if (!m_thread) TRUNDLE_TRACE_FAILURE("CreateThread", GetLastError());
}

void ForegroundFollow::Stop() {
  m_hook.Reset();
  if (m_thread) {
    m_stop = true;
    SetEvent(m_wake.Get());
    WaitForSingleObject(m_thread.Get(), 2000);
    m_thread.Reset();
  }
  m_wake.Reset();
}

void ForegroundFollow::Update(WindowRef target) {
  if (!m_thread) return;
  HWND front = GetForegroundWindow();
  if (m_seen.exchange(front) != front) m_changedAt = GetTickCount64();
  bool poll = reinterpret_cast<WindowRef>(front) != target;
  if (poll != m_polling.exchange(poll) && poll) SetEvent(m_wake.Get());
}

DWORD ForegroundFollow::Period() const {
  return GetTickCount64() - m_changedAt < kFastSpanMs ? kFastMs : kSlowMs;
}

DWORD WINAPI ForegroundFollow::CheckThread(void* self) {
  auto& follow = *static_cast<ForegroundFollow*>(self);
  for (;;) {
    // While it polls the check sleeps, which asks the server for nothing;
    // only a check that has nothing to do waits for its wake event.
    if (follow.m_polling) {
      ::Sleep(follow.Period());
    } else {
      WaitForSingleObject(follow.m_wake.Get(), INFINITE);
    }
    if (follow.m_stop) return 0;
    if (!follow.m_polling) continue;
    HWND front = GetForegroundWindow();
    if (follow.m_seen.exchange(front) != front) {
      follow.m_changedAt = GetTickCount64();
      PostMessageW(follow.m_window, kForegroundChangedMessage, 0, 0);
    }
  }
}
