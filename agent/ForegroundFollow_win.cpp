#include "ForegroundFollow_win.h"

#include "AgentWindow.h"

namespace {

HWND notified = nullptr;

void CALLBACK OnForegroundEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  PostMessageW(notified, kForegroundChangedMessage, 0, 0);
}

}  // namespace

void ForegroundFollow::Start(HWND window) {
  window_ = window;
  notified = window;
  hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                          OnForegroundEvent, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

void ForegroundFollow::Stop() {
  if (hook_) UnhookWinEvent(hook_);
  hook_ = nullptr;
  if (polling_) KillTimer(window_, kCheckTimer);
  polling_ = false;
}

void ForegroundFollow::Update(WindowRef target) {
  if (!window_) return;
  seen_ = GetForegroundWindow();
  bool poll = reinterpret_cast<WindowRef>(seen_) != target;
  if (poll && !polling_) {
    polling_ = SetTimer(window_, kCheckTimer, kCheckMs, nullptr) != 0;
  } else if (!poll && polling_) {
    KillTimer(window_, kCheckTimer);
    polling_ = false;
  }
}

bool ForegroundFollow::Changed() {
  HWND front = GetForegroundWindow();
  if (front == seen_) return false;
  seen_ = front;
  return true;
}
