// Keeps a reload and a timer tick apart: a reload waits for a running tick
// and then holds the gate; a tick that finds the gate held does nothing.
#pragma once

#include <atomic>
#include <mutex>

class TickGate {
 public:
  // Runs tick unless a reload runs; true when it ran.
  template <class Tick>
  bool TryTick(Tick&& tick) {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || reloadBusy_) return false;
    tick();
    return true;
  }

  // Waits for a running tick to end, then runs reload with reloadBusy set.
  template <class Reload>
  void Exclusive(Reload&& reload) {
    std::lock_guard<std::mutex> lock(mutex_);
    reloadBusy_ = true;
    reload();
    reloadBusy_ = false;
  }

  bool reloadBusy() const { return reloadBusy_; }

 private:
  std::mutex mutex_;
  std::atomic<bool> reloadBusy_{false};
};
