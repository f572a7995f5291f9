// The decision log's file on Win32: appended to, readable by others while it
// is written, rotated to "<path>.1". Its writer is the only one.
#pragma once

#include <windows.h>

#include <string>

#include "DecisionLines.h"
#include "DecisionLog.h"
#include "Owners_win.h"

class Win32LogFile : public LogFile {
 public:
  explicit Win32LogFile(std::u16string path) : m_path(std::move(path)), m_rotated(m_path + u".1") {}
  ~Win32LogFile() override { Close(); }

  bool Open() override;
  uint64_t Size() override;
  size_t Append(const char* data, size_t size) override;
  bool Truncate(uint64_t size) override;
  void Close() override;
  bool Rotate() override;

 private:
  std::u16string m_path;
  std::u16string m_rotated;
  win32::UniqueFile m_file;
};

LogTime LocalLogTime();
