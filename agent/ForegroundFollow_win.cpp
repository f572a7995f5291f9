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
  hook_.Reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                              OnForegroundEvent, 0, 0,
                              WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  wake_.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (wake_) thread_.Reset(CreateThread(nullptr, 0, CheckThread, this, 0, nullptr));
}

void ForegroundFollow::Stop() {
  hook_.Reset();
  if (thread_) {
    stop_ = true;
    SetEvent(wake_.Get());
    WaitForSingleObject(thread_.Get(), 2000);
    thread_.Reset();
  }
  wake_.Reset();
}

void ForegroundFollow::Update(WindowRef target) {
  if (!thread_) return;
  HWND front = GetForegroundWindow();
  if (seen_.exchange(front) != front) changedAt_ = GetTickCount64();
  bool poll = reinterpret_cast<WindowRef>(front) != target;
  if (poll != polling_.exchange(poll) && poll) SetEvent(wake_.Get());
}

DWORD ForegroundFollow::Period() const {
  return GetTickCount64() - changedAt_ < kFastSpanMs ? kFastMs : kSlowMs;
}

DWORD WINAPI ForegroundFollow::CheckThread(void* self) {
  auto& follow = *static_cast<ForegroundFollow*>(self);
  for (;;) {
    WaitForSingleObject(follow.wake_.Get(), follow.polling_ ? follow.Period() : INFINITE);
    if (follow.stop_) return 0;
    if (!follow.polling_) continue;
    HWND front = GetForegroundWindow();
    if (follow.seen_.exchange(front) != front) {
      follow.changedAt_ = GetTickCount64();
      PostMessageW(follow.window_, kForegroundChangedMessage, 0, 0);
    }
  }
}
