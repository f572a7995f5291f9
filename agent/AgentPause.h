// Pause and resume from the icon's menu. Pausing lets go of the program in
// front once (unhook and disarm, run by the caller); while paused, ticks do
// nothing, so nothing is hooked until Resume.
#pragma once

#include <atomic>

class AgentPause {
 public:
  bool paused() const { return m_paused; }

  // Runs release and pauses, unless already paused; true when it paused now.
  template <class Release>
  bool Pause(Release&& release) {
    if (m_paused) return false;
    m_paused = true;
    release();
    return true;
  }

  // True when it was paused.
  bool Resume() { return m_paused.exchange(false); }

 private:
  std::atomic<bool> m_paused{false};
};
