#include "LogRing.h"

#include <cstring>

LogRing::LogRing(size_t capacity) : capacity_(capacity), bytes_(new char[capacity]) {}

bool LogRing::Push(std::string_view line) {
  std::lock_guard<std::mutex> lock(adders_);
  const uint64_t head = head_.load(std::memory_order_relaxed);
  const uint64_t tail = tail_.load(std::memory_order_acquire);
  if (line.size() > capacity_ - (head - tail)) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  const size_t at = static_cast<size_t>(head % capacity_);
  const size_t first = line.size() < capacity_ - at ? line.size() : capacity_ - at;
  std::memcpy(bytes_.get() + at, line.data(), first);
  std::memcpy(bytes_.get(), line.data() + first, line.size() - first);
  head_.store(head + line.size(), std::memory_order_release);
  return true;
}

void LogRing::Drain(std::string* out) {
  const uint64_t tail = tail_.load(std::memory_order_relaxed);
  const uint64_t head = head_.load(std::memory_order_acquire);
  const size_t size = static_cast<size_t>(head - tail);
  const size_t at = static_cast<size_t>(tail % capacity_);
  const size_t first = size < capacity_ - at ? size : capacity_ - at;
  out->append(bytes_.get() + at, first);
  out->append(bytes_.get(), size - first);
  tail_.store(head, std::memory_order_release);
}
