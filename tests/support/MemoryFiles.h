// Files held in memory, with faults on demand, for the tests, fuzzers and
// benchmarks of file handling. Each write makes a file's stamp newer.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileAccess.h"

class MemoryFiles : public FileAccess {
 public:
  std::map<std::u16string, std::string, std::less<>> files;
  std::map<std::u16string, FileStamp, std::less<>> stamps;  // none: FileStamp{}
  // Faults: opening to read fails (a writer holds the file without sharing),
  // creating fails, a write stores only this many bytes in all, closing
  // reports a loss, replacing fails.
  bool failOpenRead = false;
  // Faults: creating fails, a write stores only this many bytes in all,
  // closing reports a loss, replacing fails.
  bool failCreate = false;
  // One budget shared by all writers and counted down: with 10 left, two writes of 6 bytes store 6
  // and then 4. The default is the largest size_t, in effect no limit.
  size_t writeBudget = static_cast<size_t>(-1);
  bool failClose = false;
  bool failReplace = false;

  bool FindFile(std::u16string_view path, FileStamp* lastWrite) override {
    if (files.find(path) == files.end()) return false;
    if (lastWrite) {
      const auto stamp = stamps.find(path);
      *lastWrite = stamp != stamps.end() ? stamp->second : FileStamp{};
    }
    return true;
  }
  std::unique_ptr<FileReader> OpenRead(std::u16string_view path) override {
    auto it = files.find(std::u16string(path));
    if (failOpenRead || it == files.end()) return nullptr;
    return std::make_unique<Reader>(it->second);
  }
  std::unique_ptr<FileWriter> OpenWrite(std::u16string_view path) override {
    if (failCreate) return nullptr;
    std::string& content = files[std::u16string(path)];
    content.clear();
    stamps[std::u16string(path)].low++;
    return std::make_unique<Writer>(*this, content);
  }
  bool Replace(std::u16string_view from, std::u16string_view to) override {
    auto it = files.find(from);
    if (failReplace || it == files.end()) return false;
    files[std::u16string(to)] = it->second;
    files.erase(it);
    const auto stamp = stamps.find(from);
    if (stamp != stamps.end()) {
      stamps[std::u16string(to)] = stamp->second;
      stamps.erase(stamp);
    } else {
      stamps.erase(std::u16string(to));
    }
    return true;
  }
  bool Remove(std::u16string_view path) override {
    stamps.erase(std::u16string(path));
    return files.erase(std::u16string(path)) != 0;
  }
  // Folders are not modelled: every one exists; the calls are noted.
  bool MakeFolder(std::u16string_view path) override {
    madeFolders.emplace_back(path);
    return true;
  }
  std::vector<std::u16string> madeFolders;

 private:
  struct Reader : FileReader {
    explicit Reader(std::string content) : data(std::move(content)) {}
    size_t Read(void* buffer, size_t size) override {
      // At the end of the data this is 0, which leaves pos where it is.
      size_t n = std::min(size, data.size() - pos);
      data.copy(static_cast<char*>(buffer), n, pos);
      pos += n;
      return n;
    }
    std::string data;
    size_t pos = 0;
  };
  struct Writer : FileWriter {
    Writer(MemoryFiles& owner, std::string& content) : owner(owner), content(content) {}
    size_t Write(const void* buffer, size_t size) override {
      size_t n = std::min(size, owner.writeBudget);
      owner.writeBudget -= n;
      content.append(static_cast<const char*>(buffer), n);
      return n;
    }
    bool Close() override { return !owner.failClose; }
    MemoryFiles& owner;
    // Points into the map's node: adding other files leaves it valid, erasing this one does not.
    std::string& content;
  };
};
