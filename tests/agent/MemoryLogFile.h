// A log file in memory for the decision log's writer: its text, the rotated
// text, and switches that make opening, writing or rotating fail.
#pragma once

#include <mutex>
#include <string>

#include "DecisionLog.h"

class MemoryLogFile : public LogFile {
 public:
  bool Open() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_cannotOpen) return false;
    m_open = true;
    return true;
  }
  uint64_t Size() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text.size();
  }
  bool Append(const char* data, size_t size) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open || m_cannotWrite) return false;
    m_text.append(data, size);
    ++m_writes;
    return true;
  }
  void Close() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = false;
  }
  bool Rotate() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_open || m_cannotRotate) return false;
    m_rotated = m_text;
    m_text.clear();
    ++m_rotations;
    return true;
  }

  std::string Text() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
  }

  std::mutex m_mutex;
  std::string m_text, m_rotated;
  bool m_open = false, m_cannotOpen = false, m_cannotWrite = false, m_cannotRotate = false;
  int m_writes = 0, m_rotations = 0;
};
