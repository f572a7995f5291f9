#include "ForegroundFollow_win.h"

#include "AgentWindow.h"
#include "Trace_win.h"
#include "TrundleNames.h"

namespace {

WindowRef Ref(HWND window) { return reinterpret_cast<WindowRef>(window); }

// Runs on the thread that set the hook, the agent window's own: the notice
// goes to that thread's agent window.
void CALLBACK OnForegroundEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  HWND agent = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
  if (agent && GetWindowThreadProcessId(agent, nullptr) == GetCurrentThreadId()) {
    PostMessageW(agent, kForegroundChangedMessage, 0, 0);
  }
}

}  // namespace

void ForegroundFollow::Start(HWND window) {
  m_window = window;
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

void ForegroundFollow::Update(WindowRef front, WindowRef target) {
  if (!m_thread) return;
  if (m_policy.Update(front, target, GetTickCount64())) SetEvent(m_wake.Get());
}

DWORD WINAPI ForegroundFollow::CheckThread(void* self) {
  static_cast<ForegroundFollow*>(self)->Check();
  return 0;
}

void ForegroundFollow::Check() {
  for (;;) {
    // Between looks the check sleeps, which asks the server for nothing;
    // only a check with nothing to do waits for its wake event. A look the
    // watcher made meanwhile puts the next one off.
    const uint32_t dueMs = m_policy.DueInMs(GetTickCount64());
    if (dueMs == FollowPolicy::kNoPoll) {
      WaitForSingleObject(m_wake.Get(), INFINITE);
    } else if (dueMs > 0) {
      Sleep(dueMs);
    }
    if (m_stop) return;
    if (dueMs != 0 || !m_policy.polling()) continue;
    if (m_policy.Looked(Ref(GetForegroundWindow()), GetTickCount64())) {
      PostMessageW(m_window, kForegroundChangedMessage, 0, 0);
    }
  }
}
