#include "MessageRecord_win.h"

#include <cstdio>

#include "NavContract.h"

namespace {

// The queued message being dispatched on this thread and not yet seen by a
// recording procedure.
thread_local const MSG* dispatching = nullptr;

}  // namespace

bool IsRecordedMessage(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case kNavRotateMessage:
    case kNavTouchMessage:
      return true;
    default:
      return message >= WM_APP && message < WM_APP + 0x100;
  }
}

uint32_t ArrivalOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Another thread's send, even while a queued message is being dispatched.
  if ((InSendMessageEx(nullptr) & ISMEX_SEND) != 0) {
    return kSent;
  }
  const MSG* queued = dispatching;
  if (queued != nullptr && queued->hwnd == window && queued->message == message &&
      queued->wParam == wParam && queued->lParam == lParam) {
    // Whatever the procedure sends while handling it is sent.
    dispatching = nullptr;
    return kPosted;
  }
  // A send from this thread calls the procedure directly.
  return kSent;
}

void DispatchQueuedMessage(const MSG& message) {
  const MSG* outer = dispatching;
  dispatching = &message;
  DispatchMessageW(&message);
  dispatching = outer;
}

void DispatchQueued() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchQueuedMessage(message);
  }
}

std::string Describe(const SeenMessage& seen) {
  char line[128];
  const char* arrival = (seen.flags & kPosted) != 0 ? "posted"
                        : (seen.flags & kSent) != 0 ? "sent"
                                                    : "any";
  snprintf(line, sizeof line, "[%p 0x%x 0x%llx 0x%llx %s%s]", static_cast<void*>(seen.window),
           seen.message, static_cast<unsigned long long>(seen.wParam),
           static_cast<unsigned long long>(seen.lParam), arrival,
           (seen.flags & kOptional) != 0 ? " optional" : "");
  return line;
}

std::string Describe(const std::vector<SeenMessage>& sequence) {
  std::string text = "{";
  for (const SeenMessage& seen : sequence) {
    text += " " + Describe(seen);
  }
  return text + " }";
}
