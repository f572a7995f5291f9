// A byte ring between the threads that add log lines and the one thread that
// writes them out. Adding never waits for the writer: a line that does not
// fit is dropped and counted. Adders are kept apart by a lock of their own,
// which the writer never takes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class LogRing {
 public:
  explicit LogRing(size_t capacity);

  // Adds the line whole, or drops it when the ring has no room for it.
  bool Push(std::string_view line);
  // Appends everything added so far to out (the writer's side).
  void Drain(std::string* out);
  // Lines dropped since the last call.
  uint64_t TakeDropped() { return m_dropped.exchange(0, std::memory_order_relaxed); }
  bool HasDropped() const { return m_dropped.load(std::memory_order_relaxed) != 0; }
  bool Empty() const {
    return m_head.load(std::memory_order_acquire) == m_tail.load(std::memory_order_acquire);
  }

 private:
  const size_t m_capacity;
  std::unique_ptr<char[]> m_bytes;
  std::atomic<uint64_t> m_head{0};  // total bytes added; written by adders
  std::atomic<uint64_t> m_tail{0};  // total bytes taken; written by the writer
  std::atomic<uint64_t> m_dropped{0};
  std::mutex m_adders;
};
