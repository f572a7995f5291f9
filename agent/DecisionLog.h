// The decision log: lines are put into a ring and a thread of its own writes
// them to the log file, rotating it to "<log>.1" before it would grow past
// the limit. A file that cannot be opened or written loses lines and is tried
// again later; nothing of it reaches the callers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "LogRing.h"

// The log file as the writer needs it.
class LogFile {
 public:
  virtual ~LogFile() = default;
  // Opens the file for appending, creating it; false when it cannot.
  virtual bool Open() = 0;
  virtual uint64_t Size() = 0;
  // False when not all of it was written.
  virtual bool Append(const char* data, size_t size) = 0;
  virtual void Close() = 0;
  // With the file closed: moves it to the rotated name, replacing that.
  virtual bool Rotate() = 0;
};

inline constexpr uint64_t kLogRotateBytes = 1 << 20;
inline constexpr size_t kLogRingBytes = 256 * 1024;

class DecisionLog {
 public:
  // dropped(count) makes the line that tells of lost lines.
  DecisionLog(LogFile& file, std::function<std::string(uint64_t)> dropped,
              size_t ringBytes = kLogRingBytes, uint64_t rotateBytes = kLogRotateBytes);
  ~DecisionLog() { Stop(); }
  DecisionLog(const DecisionLog&) = delete;
  DecisionLog& operator=(const DecisionLog&) = delete;

  // Starts the writer; false when no thread could be made (lines are then
  // dropped).
  bool Start();
  // Adds a line; never waits for the writer.
  void Add(std::string_view line);
  // Writes what is left and ends the writer.
  void Stop();
  // Waits until everything added so far was handed to the file (tests).
  void Flush();

 private:
  void Run();
  void WriteOut(std::string& pending);
  void WriteLines(const std::string& text);

  LogFile& m_file;
  std::function<std::string(uint64_t)> m_dropped;
  const uint64_t m_rotateBytes;
  LogRing m_ring;
  std::thread m_thread;
  std::mutex m_mutex;  // guards the flags below; adders only notify
  std::condition_variable m_wake;
  std::condition_variable m_written;
  bool m_stopping = false;
  uint64_t m_flushRequests = 0;
  uint64_t m_flushed = 0;  // flush requests served
  bool m_open = false;
  uint64_t m_size = 0;
};
