#include "HelperChannel_win.h"

#include "Owners_win.h"

bool PipeTransfer(HANDLE pipe, bool write, void* data, DWORD size, DWORD timeoutMs, DWORD* done,
                  DWORD* error) {
  *done = 0;
  win32::UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!event) {
    *error = GetLastError();
    return false;
  }
  OVERLAPPED overlapped{};
  overlapped.hEvent = event.Get();
  const BOOL started = write ? WriteFile(pipe, data, size, nullptr, &overlapped)
                             : ReadFile(pipe, data, size, nullptr, &overlapped);
  if (!started && GetLastError() != ERROR_IO_PENDING) {
    *error = GetLastError();
    return false;
  }
  if (WaitForSingleObject(event.Get(), timeoutMs) != WAIT_OBJECT_0) {
    CancelIoEx(pipe, &overlapped);
    GetOverlappedResult(pipe, &overlapped, done, TRUE);
    *error = ERROR_TIMEOUT;
    return false;
  }
  if (!GetOverlappedResult(pipe, &overlapped, done, FALSE)) {
    *error = GetLastError();
    return false;
  }
  *error = ERROR_SUCCESS;
  return true;
}
