#include "LogRing.h"

#include <cstring>

LogRing::LogRing(size_t capacity) : m_capacity(capacity), m_bytes(new char[capacity]) {}

bool LogRing::Push(std::string_view line) {
  std::lock_guard<std::mutex> lock(m_adders);
  const uint64_t head = m_head.load(std::memory_order_relaxed);
  const uint64_t tail = m_tail.load(std::memory_order_acquire);
  if (line.size() > m_capacity - (head - tail)) {
    m_dropped.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  const size_t at = static_cast<size_t>(head % m_capacity);
  const size_t first = line.size() < m_capacity - at ? line.size() : m_capacity - at;
  std::memcpy(m_bytes.get() + at, line.data(), first);
  std::memcpy(m_bytes.get(), line.data() + first, line.size() - first);
  m_head.store(head + line.size(), std::memory_order_release);
  return true;
}

void LogRing::Drain(std::string* out) {
  const uint64_t tail = m_tail.load(std::memory_order_relaxed);
  const uint64_t head = m_head.load(std::memory_order_acquire);
  const size_t size = static_cast<size_t>(head - tail);
  const size_t at = static_cast<size_t>(tail % m_capacity);
  const size_t first = size < m_capacity - at ? size : m_capacity - at;
  out->append(m_bytes.get() + at, first);
  out->append(m_bytes.get(), size - first);
  m_tail.store(head, std::memory_order_release);
}
