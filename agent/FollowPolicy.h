// When the foreground follow looks at the window in front. The engine in the
// hooked window tells the agent when that window loses the activation; while
// any other window is in front (one without a rule, the desktop, none at
// all) nothing of the agent's can tell, so the check polls: every kFastMs for
// kFastSpanMs after the front last changed, then every kSlowMs, counting the
// watcher's own looks on its ticks as polls. A look that finds the front
// unchanged does nothing else.
#pragma once

#include <atomic>
#include <cstdint>

#include "WatcherReport.h"

class FollowPolicy {
 public:
  static constexpr uint32_t kFastMs = 50;
  static constexpr uint32_t kFastSpanMs = 2000;
  static constexpr uint32_t kSlowMs = 100;
  // A look due within this long is due now: the clock the check reads goes
  // by steps about this long.
  static constexpr uint32_t kSlackMs = 20;
  // The check has nothing to do until it is woken.
  static constexpr uint32_t kNoPoll = UINT32_MAX;

  // After the watcher looked: front is the window in front, target the
  // hooked one (0 for none). True when the check must be woken because
  // polling starts now.
  bool Update(WindowRef front, WindowRef target, uint64_t nowMs) {
    m_lookedAt = nowMs;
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

  // How long until the check's next look is due: WaitMs after the last
  // look, the watcher's or the check's; 0 when it is due now.
  uint32_t DueInMs(uint64_t nowMs) const {
    const uint32_t interval = WaitMs(nowMs);
    if (interval == kNoPoll) return kNoPoll;
    const uint64_t due = m_lookedAt + interval;
    return due > nowMs + kSlackMs ? static_cast<uint32_t>(due - nowMs) : 0;
  }

  // The check looked and found front: true when it changed, and the agent is
  // to be told.
  bool Looked(WindowRef front, uint64_t nowMs) {
    m_lookedAt = nowMs;
    return Seen(front, nowMs);
  }

 private:
  bool Seen(WindowRef front, uint64_t nowMs) {
    if (m_seen.exchange(front) == front) return false;
    m_changedAt = nowMs;
    return true;
  }

  std::atomic<bool> m_polling{false};
  std::atomic<WindowRef> m_seen{0};
  std::atomic<uint64_t> m_changedAt{0};
  std::atomic<uint64_t> m_lookedAt{0};
};
