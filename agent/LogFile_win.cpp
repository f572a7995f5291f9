#include "LogFile_win.h"

#include "Trace_win.h"
#include "WideText_win.h"

// The log's own failures go to the debugger output alone: a line added to
// the log for them would only wake its writer to fail again.

bool Win32LogFile::Open() {
  if (m_file) return true;
  // Write access as well as appending, so that a line written in part can
  // be cut off again.
  m_file.Reset(CreateFileW(win32::Wide(m_path), FILE_APPEND_DATA | FILE_WRITE_DATA,
                           FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!m_file) TRUNDLE_TRACE_FAILURE_TO_DEBUGGER("CreateFileW", GetLastError());
  return static_cast<bool>(m_file);
}

uint64_t Win32LogFile::Size() {
  LARGE_INTEGER size{};
  if (!m_file) return 0;
  if (!GetFileSizeEx(m_file.Get(), &size)) {
    TRUNDLE_TRACE_FAILURE_TO_DEBUGGER("GetFileSizeEx", GetLastError());
    return 0;
  }
  return static_cast<uint64_t>(size.QuadPart);
}

size_t Win32LogFile::Append(const char* data, size_t size) {
  if (!m_file) return 0;
  if (!SetFilePointerEx(m_file.Get(), LARGE_INTEGER{}, nullptr, FILE_END)) {
    TRUNDLE_TRACE_FAILURE_TO_DEBUGGER("SetFilePointerEx", GetLastError());
    return 0;
  }
  DWORD written = 0;
  // A failed write counts as none: whatever of it reached the file is cut off.
  if (!WriteFile(m_file.Get(), data, static_cast<DWORD>(size), &written, nullptr)) {
    TRUNDLE_TRACE_FAILURE_TO_DEBUGGER("WriteFile", GetLastError());
    return 0;
  }
  // A write to a file that stops short has run out of room.
  if (written < size) TRUNDLE_TRACE_FAILURE_TO_DEBUGGER("WriteFile", ERROR_DISK_FULL);
  return written;
}

bool Win32LogFile::Truncate(uint64_t size) {
  if (!m_file) return false;
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFilePointerEx(m_file.Get(), at, nullptr, FILE_BEGIN) || !SetEndOfFile(m_file.Get())) {
    TRUNDLE_TRACE_FAILURE_TO_DEBUGGER("SetEndOfFile", GetLastError());
    return false;
  }
  return true;
}

void Win32LogFile::Close() { m_file.Reset(); }

bool Win32LogFile::Rotate() {
  if (!MoveFileExW(win32::Wide(m_path), win32::Wide(m_rotated), MOVEFILE_REPLACE_EXISTING)) {
    TRUNDLE_TRACE_FAILURE_TO_DEBUGGER("MoveFileExW", GetLastError());
    return false;
  }
  return true;
}

LogTime LocalLogTime() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return LogTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}
