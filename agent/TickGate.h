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
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock() || m_reloadBusy) return false;
    tick();
    return true;
  }

  // Waits for a running tick to end, then runs reload with reloadBusy set.
  template <class Reload>
  void Exclusive(Reload&& reload) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reloadBusy = true;
    reload();
    m_reloadBusy = false;
  }

  bool reloadBusy() const { return m_reloadBusy; }

 private:
  std::mutex m_mutex;
  std::atomic<bool> m_reloadBusy{false};
};
