#include "HelperRestart.h"

void HelperRestart::Started(uint64_t nowMs) {
  m_up = true;
  m_startedAt = nowMs;
}

uint32_t HelperRestart::Ended(uint64_t nowMs) {
  const bool wasUp = m_up;
  m_up = false;
  if (wasUp && nowMs - m_startedAt >= kSteadyMs) {
    m_delay = 0;
    m_restartedAtOnce = false;
  }
  if (wasUp && !m_restartedAtOnce) {
    m_restartedAtOnce = true;
    return 0;
  }
  m_delay = m_delay == 0 ? kFirstDelayMs
                         : (m_delay * 2 < kLongestDelayMs ? m_delay * 2 : kLongestDelayMs);
  return m_delay;
}
