// When the agent starts its 32-bit helper again: at once the first time a
// helper that was up ends, then after doubling delays while it keeps ending
// or cannot be started at all, so that a helper that cannot run costs a start
// now and then, never one a tick. A helper that ran steadily for a minute
// is restarted at once again.
#pragma once

#include <cstdint>

class HelperRestart {
 public:
  static constexpr uint32_t kFirstDelayMs = 500;
  static constexpr uint32_t kLongestDelayMs = 30000;
  // A helper that ran this long before it ended is started again at once.
  static constexpr uint64_t kSteadyMs = 60000;

  // The helper is up (started and connected) at nowMs.
  void Started(uint64_t nowMs);
  // The helper ended, or a start failed, at nowMs: how long to wait before
  // the next start.
  uint32_t Ended(uint64_t nowMs);

 private:
  bool m_up = false;
  uint64_t m_startedAt = 0;
  uint32_t m_delay = 0;            // the last delay given, 0 for none yet
  bool m_restartedAtOnce = false;  // since the helper last ran steadily
};
