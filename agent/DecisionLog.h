// The decision log: lines are put into a ring and a thread of its own writes
// them to the log file, rotating it to "<log>.1" before it would grow past
// the limit. When the file cannot be moved aside it grows on up to twice the
// limit. A file that cannot be opened or written loses lines, whole lines
// only, and is tried again later; the first write that works again tells how
// many were lost. Nothing of it reaches the callers.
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
  // Adds data at the end; the bytes written, fewer when not all went out.
  virtual size_t Append(const char* data, size_t size) = 0;
  // Cuts the open file back to size bytes; false when it cannot.
  virtual bool Truncate(uint64_t size) = 0;
  virtual void Close() = 0;
  // With the file closed: moves it to the rotated name, replacing that.
  virtual bool Rotate() = 0;
};

inline constexpr uint64_t kLogRotateBytes = 1 << 20;
// How far past the rotation size a file that cannot be moved aside grows.
inline constexpr uint64_t kLogOverrunFactor = 2;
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
  void WriteOut(std::string& text);
  // Writes whole lines from the start of text; the bytes that went out.
  size_t WriteLines(const std::string& text);
  // Opens the file unless it is open, first cutting off a line that an
  // earlier failed write left in part.
  bool EnsureOpen();
  // Closes the file after a failed write, cutting off what went out of the
  // last line; a file that cannot be cut is cut when it is next opened.
  void CloseAfterFailedWrite();

  LogFile& m_file;
  std::function<std::string(uint64_t)> m_dropped;
  const uint64_t m_rotateBytes;
  const uint64_t m_overrunBytes;
  LogRing m_ring;
  std::thread m_thread;
  std::mutex m_mutex;  // guards the flags below; adders take it only to notify
  std::condition_variable m_wake;
  std::condition_variable m_written;
  bool m_stopping = false;
  uint64_t m_flushRequests = 0;
  uint64_t m_flushed = 0;  // flush requests served
  // The writer's own.
  bool m_open = false;
  uint64_t m_size = 0;  // bytes of whole lines in the open file
  uint64_t m_lost = 0;  // lines lost and not yet told
  bool m_torn = false;  // the file may end in part of a line past m_size
};
