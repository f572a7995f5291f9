// When the foreground follow looks at the window in front. The engine in the
// hooked window tells the agent when that window loses the activation; while
// any other window is in front (one without a rule, the desktop, none at
// all) nothing of the agent's can tell, so the check polls: every kFastMs for
// kFastSpanMs after the front last changed, then every kSlowMs. A look that
// finds the front unchanged does nothing else.
#pragma once

#include <atomic>
#include <cstdint>

#include "WatcherReport.h"

class FollowPolicy {
 public:
  static constexpr uint32_t kFastMs = 50;
  static constexpr uint32_t kFastSpanMs = 2000;
  static constexpr uint32_t kSlowMs = 100;
  // The check has nothing to do until it is woken.
  static constexpr uint32_t kNoPoll = UINT32_MAX;

  // After the watcher looked: front is the window in front, target the
  // hooked one (0 for none). True when the check must be woken because
  // polling starts now.
  bool Update(WindowRef front, WindowRef target, uint64_t nowMs) {
    Seen(front, nowMs);
    const bool poll = front == 0 || front != target;
    return m_polling.exchange(poll) != poll && poll;
  }

  bool polling() const { return m_polling; }

  // How long the check waits before its next look.
  uint32_t WaitMs(uint64_t nowMs) const {
    if (!m_polling) return kNoPoll;
    return nowMs < m_changedAt + kFastSpanMs ? kFastMs : kSlowMs;
  }

  // The check looked and found front: true when it changed, and the agent is
  // to be told.
  bool Looked(WindowRef front, uint64_t nowMs) { return Seen(front, nowMs); }

 private:
  bool Seen(WindowRef front, uint64_t nowMs) {
    if (m_seen.exchange(front) == front) return false;
    m_changedAt = nowMs;
    return true;
  }

  std::atomic<bool> m_polling{false};
  std::atomic<WindowRef> m_seen{0};
  std::atomic<uint64_t> m_changedAt{0};
};
