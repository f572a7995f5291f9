#include "DecisionLog.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

constexpr auto kWriterPeriod = std::chrono::milliseconds(500);

// The lines of text[from, to); a last one without its end counts too.
uint64_t LinesIn(const std::string& text, size_t from, size_t to) {
  uint64_t lines = static_cast<uint64_t>(std::count(text.begin() + from, text.begin() + to, '\n'));
  if (to > from && text[to - 1] != '\n') ++lines;
  return lines;
}

}  // namespace

DecisionLog::DecisionLog(LogFile& file, std::function<std::string(uint64_t)> dropped,
                         size_t ringBytes, uint64_t rotateBytes)
    : m_file(file),
      m_dropped(std::move(dropped)),
      m_rotateBytes(rotateBytes),
      m_overrunBytes(rotateBytes * kLogOverrunFactor),
      m_ring(ringBytes) {}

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
  // The lock taken and let go before the notice: the writer is then either
  // before its look at the ring (and finds the line) or waiting (and wakes).
  { std::lock_guard<std::mutex> lock(m_mutex); }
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
      auto owed = [&] {
        return m_stopping || m_flushRequests != m_flushed || !m_ring.Empty() || m_ring.HasDropped();
      };
      // Woken for work only; lost lines not yet told are tried again after a
      // while.
      if (m_lost) {
        m_wake.wait_for(lock, kWriterPeriod, owed);
      } else {
        m_wake.wait(lock, owed);
      }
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

void DecisionLog::WriteOut(std::string& text) {
  text.clear();
  // Lines the file lost before these are told first; those that the full
  // ring dropped came after these.
  const uint64_t before = m_lost;
  if (before) text += m_dropped(before);
  const size_t linesAt = text.size();
  m_ring.Drain(&text);
  const size_t linesEnd = text.size();
  const uint64_t dropped = m_ring.TakeDropped();
  if (dropped) text += m_dropped(dropped);
  if (text.empty()) return;
  const size_t written = WriteLines(text);
  if (written == text.size()) {
    m_lost = 0;
    return;
  }
  // What did not go out is lost, the notes counting as the lines they tell.
  m_lost = (written < linesAt ? before : 0) +
           LinesIn(text, std::min(std::max(written, linesAt), linesEnd), linesEnd) + dropped;
}

size_t DecisionLog::WriteLines(const std::string& text) {
  if (!EnsureOpen()) return 0;
  uint64_t limit = m_rotateBytes;
  bool overrun = false;
  size_t start = 0;
  while (start < text.size()) {
    // As many whole lines as fit below the limit, in one write.
    const uint64_t room = m_size < limit ? limit - m_size : 0;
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
      if (overrun) return start;  // past the bound: the rest is lost
      m_file.Close();
      m_open = false;
      m_file.Rotate();
      if (!EnsureOpen()) return start;
      // Not moved aside (a viewer holds it open without sharing its
      // deletion, say): it grows on, up to the bound.
      if (m_size > 0) {
        overrun = true;
        limit = m_overrunBytes;
      }
      continue;
    }
    const size_t wrote = m_file.Append(text.data() + start, end - start);
    if (wrote < end - start) {
      // The whole lines that went out stay; the part of one is cut off.
      size_t kept = start;
      const size_t lastEnd = wrote ? text.rfind('\n', start + wrote - 1) : std::string::npos;
      if (lastEnd != std::string::npos && lastEnd >= start) kept = lastEnd + 1;
      m_size += kept - start;
      CloseAfterFailedWrite();
      return kept;
    }
    m_size += end - start;
    start = end;
  }
  return start;
}

bool DecisionLog::EnsureOpen() {
  if (m_open) return true;
  if (!m_file.Open()) return false;
  const uint64_t size = m_file.Size();
  if (m_torn && size > m_size) {
    if (!m_file.Truncate(m_size)) {
      m_file.Close();
      return false;
    }
  } else {
    m_size = size;
  }
  m_torn = false;
  m_open = true;
  return true;
}

void DecisionLog::CloseAfterFailedWrite() {
  m_torn = !m_file.Truncate(m_size);
  m_file.Close();
  m_open = false;
}
