// A log file in memory for the decision log's writer: its text, the rotated
// text, switches that make opening, writing, cutting or rotating fail, and a
// disk that holds only so many bytes (a write past them goes out in part).
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>

#include "DecisionLog.h"

class MemoryLogFile : public LogFile {
 public:
  bool Open() override {
    std::lock_guard<std::mutex> lock(mutex);
    if (cannotOpen) return false;
    open = true;
    return true;
  }
  uint64_t Size() override {
    std::lock_guard<std::mutex> lock(mutex);
    return text.size();
  }
  size_t Append(const char* data, size_t size) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (!open || cannotWrite) return 0;
    const size_t used = text.size() + rotated.size();
    const size_t fits = used < diskBytes ? std::min(size, diskBytes - used) : 0;
    text.append(data, fits);
    ++writes;
    return fits;
  }
  bool Truncate(uint64_t size) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (!open || cannotTruncate) return false;
    if (size < text.size()) text.resize(size);
    return true;
  }
  void Close() override {
    std::lock_guard<std::mutex> lock(mutex);
    open = false;
  }
  bool Rotate() override {
    std::lock_guard<std::mutex> lock(mutex);
    if (open || cannotRotate) return false;
    rotated = text;
    text.clear();
    ++rotations;
    return true;
  }

  std::string Text() {
    std::lock_guard<std::mutex> lock(mutex);
    return text;
  }

  std::mutex mutex;
  std::string text, rotated;
  bool open = false, cannotOpen = false, cannotWrite = false, cannotRotate = false,
       cannotTruncate = false;
  size_t diskBytes = SIZE_MAX;
  int writes = 0, rotations = 0;
};
