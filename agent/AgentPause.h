// Pause and resume from the icon's menu. Pausing lets go of the program in
// front once (unhook and disarm, run by the caller); while paused, ticks do
// nothing, so nothing is hooked until Resume.
#pragma once

#include <atomic>

class AgentPause {
 public:
  bool paused() const { return paused_; }

  // Runs release and pauses, unless already paused; true when it paused now.
  template <class Release>
  bool Pause(Release&& release) {
    if (paused_) return false;
    paused_ = true;
    release();
    return true;
  }

  // True when it was paused.
  bool Resume() { return paused_.exchange(false); }

 private:
  std::atomic<bool> paused_{false};
};
