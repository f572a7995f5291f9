#include <windows.h>

#include <algorithm>
#include <string>

#include "FileAccess.h"
#include "Owners_win.h"
#include "Trace_win.h"

namespace {

std::wstring ApiPath(std::u16string_view path) { return std::wstring(path.begin(), path.end()); }

// A file or folder that is not there is an answer, not a failure.
bool IsAbsent(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Call this straight after the failed call, since another API call may replace the thread's last
// error.
void TraceUnlessAbsent(const char* call) {
  const DWORD error = GetLastError();
  if (!IsAbsent(error)) TRUNDLE_TRACE_FAILURE(call, error);
}

class WinReader : public FileReader {
 public:
  explicit WinReader(HANDLE handle) : m_file(handle) {}
  size_t Read(void* buffer, size_t size) override {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t total = 0;
    while (total < size) {
      // ReadFile counts in 32 bits, so a request goes out in parts of at most 1 GiB: 3 GiB takes
      // at least three calls.
      const DWORD want = static_cast<DWORD>(std::min<size_t>(size - total, 1u << 30));
      DWORD got = 0;
      if (!ReadFile(m_file.Get(), bytes + total, want, &got, nullptr)) {
        TRUNDLE_TRACE_FAILURE("ReadFile", GetLastError());
        break;
      }
      if (got == 0) break;
      total += got;
    }
    return total;
  }
  uint64_t SizeHint() override {
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(m_file.Get(), &size)) {
      TRUNDLE_TRACE_FAILURE("GetFileSizeEx", GetLastError());
      return 0;
    }
    return size.QuadPart > 0 ? static_cast<uint64_t>(size.QuadPart) : 0;
  }

 private:
  win32::UniqueFile m_file;
};

class WinWriter : public FileWriter {
 public:
  explicit WinWriter(HANDLE handle) : m_file(handle) {}
  size_t Write(const void* buffer, size_t size) override {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    size_t total = 0;
    while (total < size && m_file) {
      const DWORD want = static_cast<DWORD>(std::min<size_t>(size - total, 1u << 30));
      DWORD put = 0;
      if (!WriteFile(m_file.Get(), bytes + total, want, &put, nullptr)) {
        TRUNDLE_TRACE_FAILURE("WriteFile", GetLastError());
        break;
      }
      // Without this, a write that succeeds with no bytes would repeat for ever.
      if (put == 0) break;
      total += put;
    }
    m_failed = m_failed || total != size;
    return total;
  }
  // Release empties m_file, so a second call closes nothing and repeats the first answer.
  bool Close() override {
    // The close is checked too: it may be where a write fails.
    const bool closed = !m_file || CloseHandle(m_file.Release()) != FALSE;
    if (!closed) TRUNDLE_TRACE_FAILURE("CloseHandle", GetLastError());
    m_failed = m_failed || !closed;
    return !m_failed;
  }

 private:
  win32::UniqueFile m_file;
  bool m_failed = false;
};

class WinFileAccess : public FileAccess {
 public:
  bool FindFile(std::u16string_view path, FileStamp* lastWrite) override {
    WIN32_FIND_DATAW found;
    // The search reads the folder and does not open the file, so a file that another program holds
    // locked is still found.
    if (!win32::UniqueFind(FindFirstFileW(ApiPath(path).c_str(), &found))) {
      TraceUnlessAbsent("FindFirstFileW");
      return false;
    }
    if (lastWrite) {
      lastWrite->low = found.ftLastWriteTime.dwLowDateTime;
      lastWrite->high = found.ftLastWriteTime.dwHighDateTime;
    }
    return true;
  }

  std::unique_ptr<FileReader> OpenRead(std::u16string_view path) override {
    // Sharing write access lets a file be read while another program has it open for writing.
    const HANDLE file =
        CreateFileW(ApiPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      TraceUnlessAbsent("CreateFileW");
      return nullptr;
    }
    return std::make_unique<WinReader>(file);
  }

  std::unique_ptr<FileWriter> OpenWrite(std::u16string_view path) override {
    // Others may read during the write, but not write or delete, so the writer must be closed
    // before Replace can move the file.
    const HANDLE file = CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // A missing folder is traced here as well, since it keeps the file from being created.
      TRUNDLE_TRACE_FAILURE("CreateFileW", GetLastError());
      return nullptr;
    }
    return std::make_unique<WinWriter>(file);
  }

  bool Replace(std::u16string_view from, std::u16string_view to) override {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so both paths must lie on one
    // volume.
    if (!MoveFileExW(ApiPath(from).c_str(), ApiPath(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
      TRUNDLE_TRACE_FAILURE("MoveFileExW", GetLastError());
      return false;
    }
    return true;
  }

  bool Remove(std::u16string_view path) override {
    if (!DeleteFileW(ApiPath(path).c_str())) {
      TraceUnlessAbsent("DeleteFileW");
      return false;
    }
    return true;
  }

  bool MakeFolder(std::u16string_view path) override {
    if (CreateDirectoryW(ApiPath(path).c_str(), nullptr)) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) return true;
    TRUNDLE_TRACE_FAILURE("CreateDirectoryW", error);
    return false;
  }
};

}  // namespace

FileAccess& PlatformFiles() {
  static WinFileAccess files;
  return files;
}
