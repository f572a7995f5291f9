// A log file in memory for the decision log's writer: its text, the rotated
// text, and switches that make opening, writing or rotating fail.
#pragma once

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
  bool Append(const char* data, size_t size) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (!open || cannotWrite) return false;
    text.append(data, size);
    ++writes;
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
  bool open = false, cannotOpen = false, cannotWrite = false, cannotRotate = false;
  int writes = 0, rotations = 0;
};
