// Files held in memory, for fuzzers and benchmarks.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "FileAccess.h"

// Every call works on one map from path to contents and stamp, so files outlive the reader or
// writer that opened them. A path is matched unit for unit, case included, and its folder need not
// exist. A Reader holds its own string, while a Writer appends straight to the map's, so that
// entry must not be erased while its Writer is in use.
class MemoryFileAccess : public FileAccess {
 public:
  struct File {
    std::string bytes;
    FileStamp stamp;
  };
  std::map<std::u16string, File, std::less<>> files;

  bool FindFile(std::u16string_view path, FileStamp* lastWrite) override {
    const auto found = files.find(path);
    if (found == files.end()) return false;
    if (lastWrite) *lastWrite = found->second.stamp;
    return true;
  }
  std::unique_ptr<FileReader> OpenRead(std::u16string_view path) override {
    const auto found = files.find(path);
    if (found == files.end()) return nullptr;
    return std::make_unique<Reader>(found->second.bytes);
  }
  std::unique_ptr<FileWriter> OpenWrite(std::u16string_view path) override {
    File& file = files[std::u16string(path)];
    file.bytes.clear();
    // Each open for writing changes the stamp, even when the same bytes are written again.
    file.stamp.low++;
    return std::make_unique<Writer>(file.bytes);
  }
  bool Replace(std::u16string_view from, std::u16string_view to) override {
    const auto found = files.find(from);
    if (found == files.end()) return false;
    // The entry is copied before erase makes found invalid, and its stamp moves with its bytes. An
    // entry already at the target is overwritten.
    File moved = found->second;
    files.erase(found);
    files[std::u16string(to)] = moved;
    return true;
  }
  bool Remove(std::u16string_view path) override {
    const auto found = files.find(path);
    if (found == files.end()) return false;
    files.erase(found);
    return true;
  }

 private:
  class Reader : public FileReader {
   public:
    explicit Reader(std::string bytes) : bytes_(std::move(bytes)) {}
    size_t Read(void* buffer, size_t size) override {
      // The offset never passes the size, so this cannot wrap. Ten bytes read four at a time give
      // 4, 4, 2, then 0.
      const size_t n = std::min(size, bytes_.size() - offset_);
      std::memcpy(buffer, bytes_.data() + offset_, n);
      offset_ += n;
      return n;
    }

   private:
    std::string bytes_;
    size_t offset_ = 0;
  };
  class Writer : public FileWriter {
   public:
    explicit Writer(std::string& bytes) : bytes_(bytes) {}
    size_t Write(const void* buffer, size_t size) override {
      bytes_.append(static_cast<const char*>(buffer), size);
      return size;
    }
    bool Close() override { return true; }

   private:
    std::string& bytes_;
  };
};
