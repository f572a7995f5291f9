#include "LogFile_win.h"

namespace {
const wchar_t* W(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}
}  // namespace

bool Win32LogFile::Open() {
  if (m_file) return true;
  m_file.Reset(CreateFileW(W(m_path), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return static_cast<bool>(m_file);
}

uint64_t Win32LogFile::Size() {
  LARGE_INTEGER size{};
  if (!m_file || !GetFileSizeEx(m_file.Get(), &size)) return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

bool Win32LogFile::Append(const char* data, size_t size) {
  if (!m_file) return false;
  DWORD written = 0;
  return WriteFile(m_file.Get(), data, static_cast<DWORD>(size), &written, nullptr) &&
         written == size;
}

void Win32LogFile::Close() { m_file.Reset(); }

bool Win32LogFile::Rotate() {
  return MoveFileExW(W(m_path), W(m_rotated), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

LogTime LocalLogTime() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return LogTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}
