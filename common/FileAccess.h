// The seam through which the portable core reaches files. Paths are UTF-16,
// Windows style; the Windows build passes them to the API unchanged, the
// native tests map them below a temporary folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct FileStamp {
  uint32_t low = 0;
  uint32_t high = 0;
  bool operator==(const FileStamp& o) const { return low == o.low && high == o.high; }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to size bytes; fewer at end of file or on an error.
  virtual size_t Read(void* buffer, size_t size) = 0;
  // The file's size where the platform tells it at once; 0 when unknown.
  virtual uint64_t SizeHint() { return 0; }
};

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes up to size bytes and returns how many were written.
  virtual size_t Write(const void* buffer, size_t size) = 0;
  // Flushes and closes; false when anything written was not stored.
  virtual bool Close() = 0;
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // Directory search for one path: its last-write time, or false when absent.
  virtual bool FindFile(std::u16string_view path, FileStamp* lastWrite) = 0;
  virtual std::unique_ptr<FileReader> OpenRead(std::u16string_view path) = 0;
  // Creates or truncates.
  virtual std::unique_ptr<FileWriter> OpenWrite(std::u16string_view path) = 0;
  // Moves from over to, replacing to; false on failure (to is then unchanged).
  virtual bool Replace(std::u16string_view from, std::u16string_view to) = 0;
  virtual bool Remove(std::u16string_view path) = 0;
  // Makes one folder; true when it exists afterwards.
  virtual bool MakeFolder(std::u16string_view path) = 0;
};

// The platform's own files: Win32 in the Windows build, POSIX natively.
FileAccess& PlatformFiles();
