#include "DecisionLog.h"

#include <chrono>
#include <system_error>

namespace {
constexpr auto kWriterPeriod = std::chrono::milliseconds(500);
}

DecisionLog::DecisionLog(LogFile& file, std::function<std::string(uint64_t)> dropped,
                         size_t ringBytes, uint64_t rotateBytes)
    : m_file(file), m_dropped(std::move(dropped)), m_rotateBytes(rotateBytes), m_ring(ringBytes) {}

bool DecisionLog::Start() {
  try {
    m_thread = std::thread([this] { Run(); });
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void DecisionLog::Add(std::string_view line) {
  m_ring.Push(line);
  m_wake.notify_one();
}

void DecisionLog::Stop() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void DecisionLog::Flush() {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_thread.joinable()) return;
  const uint64_t wanted = ++m_flushRequests;
  m_wake.notify_one();
  m_written.wait(lock, [&] { return m_flushed >= wanted; });
}

void DecisionLog::Run() {
  std::string pending;
  for (;;) {
    bool last;
    uint64_t serving;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait_for(lock, kWriterPeriod, [&] {
        return m_stopping || m_flushRequests != m_flushed || !m_ring.Empty();
      });
      last = m_stopping;
      serving = m_flushRequests;
    }
    WriteOut(pending);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_flushed = serving;
    }
    m_written.notify_all();
    if (last) break;
  }
  if (m_open) m_file.Close();
  m_open = false;
}

void DecisionLog::WriteOut(std::string& pending) {
  pending.clear();
  m_ring.Drain(&pending);
  if (uint64_t lost = m_ring.TakeDropped()) pending += m_dropped(lost);
  if (pending.empty()) return;
  if (!m_open) {
    m_open = m_file.Open();
    m_size = m_open ? m_file.Size() : 0;
  }
  if (!m_open) return;  // lost; the next round tries the file again
  WriteLines(pending);
}

void DecisionLog::WriteLines(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    // As many whole lines as fit below the limit, in one write.
    const uint64_t room = m_size < m_rotateBytes ? m_rotateBytes - m_size : 0;
    size_t end = start;
    for (;;) {
      size_t next = text.find('\n', end);
      next = next == std::string::npos ? text.size() : next + 1;
      if (next - start > room) {
        // A line longer than the limit goes into a file of its own.
        if (end == start && m_size == 0) end = next;
        break;
      }
      end = next;
      if (end == text.size()) break;
    }
    if (end == start) {
      m_file.Close();
      m_file.Rotate();
      m_open = m_file.Open();
      m_size = m_open ? m_file.Size() : 0;
      // Not moved aside (the old one is held open, say): these lines are
      // lost rather than the file growing past the limit.
      if (!m_open || m_size > 0) return;
      continue;
    }
    if (!m_file.Append(text.data() + start, end - start)) {
      m_file.Close();
      m_open = false;
      return;
    }
    m_size += end - start;
    start = end;
  }
}
