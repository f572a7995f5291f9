#include "DecisionLog.h"

#include <chrono>
#include <system_error>

namespace {
constexpr auto kWriterPeriod = std::chrono::milliseconds(500);
}

DecisionLog::DecisionLog(LogFile& file, std::function<std::string(uint64_t)> dropped,
                         size_t ringBytes, uint64_t rotateBytes)
    : file_(file), dropped_(std::move(dropped)), rotateBytes_(rotateBytes), ring_(ringBytes) {}

bool DecisionLog::Start() {
  try {
    thread_ = std::thread([this] { Run(); });
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void DecisionLog::Add(std::string_view line) {
  ring_.Push(line);
  wake_.notify_one();
}

void DecisionLog::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DecisionLog::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) return;
  const uint64_t wanted = ++flushRequests_;
  wake_.notify_one();
  written_.wait(lock, [&] { return flushed_ >= wanted; });
}

void DecisionLog::Run() {
  std::string pending;
  for (;;) {
    bool last;
    uint64_t serving;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, kWriterPeriod,
                     [&] { return stopping_ || flushRequests_ != flushed_ || !ring_.Empty(); });
      last = stopping_;
      serving = flushRequests_;
    }
    WriteOut(pending);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      flushed_ = serving;
    }
    written_.notify_all();
    if (last) break;
  }
  if (open_) file_.Close();
  open_ = false;
}

void DecisionLog::WriteOut(std::string& pending) {
  pending.clear();
  ring_.Drain(&pending);
  if (uint64_t lost = ring_.TakeDropped()) pending += dropped_(lost);
  if (pending.empty()) return;
  if (!open_) {
    open_ = file_.Open();
    size_ = open_ ? file_.Size() : 0;
  }
  if (!open_) return;  // lost; the next round tries the file again
  WriteLines(pending);
}

void DecisionLog::WriteLines(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    // As many whole lines as fit below the limit, in one write.
    const uint64_t room = size_ < rotateBytes_ ? rotateBytes_ - size_ : 0;
    size_t end = start;
    for (;;) {
      size_t next = text.find('\n', end);
      next = next == std::string::npos ? text.size() : next + 1;
      if (next - start > room) {
        // A line longer than the limit goes into a file of its own.
        if (end == start && size_ == 0) end = next;
        break;
      }
      end = next;
      if (end == text.size()) break;
    }
    if (end == start) {
      file_.Close();
      file_.Rotate();
      open_ = file_.Open();
      size_ = open_ ? file_.Size() : 0;
      // Not moved aside (the old one is held open, say): these lines are
      // lost rather than the file growing past the limit.
      if (!open_ || size_ > 0) return;
      continue;
    }
    if (!file_.Append(text.data() + start, end - start)) {
      file_.Close();
      open_ = false;
      return;
    }
    size_ += end - start;
    start = end;
  }
}
