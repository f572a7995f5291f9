#include <sys/stat.h>

#include <cstdio>

#include "PosixFileAccess.h"
#include "Utf.h"

namespace {

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ULL;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

class PosixReader : public FileReader {
 public:
  explicit PosixReader(FilePtr file) : m_file(std::move(file)) {}
  size_t Read(void* buffer, size_t size) override {
    return std::fread(buffer, 1, size, m_file.get());
  }
  uint64_t SizeHint() override {
    struct stat info;
    // An empty file and a failed fstat both give 0, so a caller cannot take 0 to mean that there
    // is nothing to read.
    if (fstat(fileno(m_file.get()), &info) != 0 || info.st_size <= 0) return 0;
    return static_cast<uint64_t>(info.st_size);
  }

 private:
  FilePtr m_file;
};

class PosixWriter : public FileWriter {
 public:
  explicit PosixWriter(FILE* file) : m_file(file) {}
  // Closes the file of a writer dropped without Close; after a Close it does nothing.
  ~PosixWriter() override { Close(); }
  size_t Write(const void* buffer, size_t size) override {
    if (!m_file) return 0;
    const size_t written = std::fwrite(buffer, 1, size, m_file);
    m_failed = m_failed || written != size;
    return written;
  }
  bool Close() override {
    if (!m_file) return !m_failed;
    // fclose stands first so that it runs even after a failed write. It flushes the buffer, so it
    // may be the first to meet an error.
    m_failed = (std::fclose(m_file) != 0) || m_failed;
    m_file = nullptr;
    return !m_failed;
  }

 private:
  FILE* m_file;
  bool m_failed = false;
};

}  // namespace

// Trailing slashes go because NativePath puts one before the path; "/" becomes empty.
PosixFileAccess::PosixFileAccess(std::string root) : m_root(std::move(root)) {
  while (!m_root.empty() && m_root.back() == '/') m_root.pop_back();
}

std::string PosixFileAccess::NativePath(std::u16string_view path) const {
  std::string relative = Utf16ToUtf8(path);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  // With root "/tmp/t", both "\a\b.txt" and "a\b.txt" become "/tmp/t/a/b.txt".
  if (relative.empty() || relative.front() != '/') relative.insert(relative.begin(), '/');
  return m_root + relative;
}

bool PosixFileAccess::FindFile(std::u16string_view path, FileStamp* lastWrite) {
  struct stat info;
  if (::stat(NativePath(path).c_str(), &info) != 0) return false;
  if (lastWrite) {
    // A second is 10,000,000 units of 100 ns: 2 s and 500 ns after the start of 1970 add
    // 20,000,005.
    const uint64_t time = kUnixEpochAsFileTime +
                          static_cast<uint64_t>(info.st_mtim.tv_sec) * 10000000ULL +
                          static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100;
    lastWrite->low = static_cast<uint32_t>(time);
    lastWrite->high = static_cast<uint32_t>(time >> 32);
  }
  return true;
}

std::unique_ptr<FileReader> PosixFileAccess::OpenRead(std::u16string_view path) {
  FilePtr file(std::fopen(NativePath(path).c_str(), "rb"));
  if (!file) return nullptr;
  return std::make_unique<PosixReader>(std::move(file));
}

std::unique_ptr<FileWriter> PosixFileAccess::OpenWrite(std::u16string_view path) {
  FILE* file = std::fopen(NativePath(path).c_str(), "wb");
  if (!file) return nullptr;
  return std::make_unique<PosixWriter>(file);
}

bool PosixFileAccess::Replace(std::u16string_view from, std::u16string_view to) {
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool PosixFileAccess::Remove(std::u16string_view path) {
  return std::remove(NativePath(path).c_str()) == 0;
}

bool PosixFileAccess::MakeFolder(std::u16string_view path) {
  const std::string native = NativePath(path);
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  struct stat info;
  return ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

FileAccess& PlatformFiles() {
  static PosixFileAccess files("/");
  return files;
}
