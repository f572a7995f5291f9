#include "NavChannel_win.h"

#include "NavProtocol.h"

bool NavRequest(std::string_view request, std::string* reply, DWORD timeoutMs) {
  ULONGLONG deadline = GetTickCount64() + timeoutMs;
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (;;) {
    pipe = CreateFileW(kNavPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) break;
    if (GetLastError() != ERROR_PIPE_BUSY) return false;
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    WaitNamedPipeW(kNavPipeName, static_cast<DWORD>(deadline - now));
  }
  DWORD mode = PIPE_READMODE_MESSAGE;
  SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
  DWORD done = 0;
  char buffer[kNavMessageMax];
  bool ok = request.size() <= sizeof buffer &&
            WriteFile(pipe, request.data(), static_cast<DWORD>(request.size()), &done, nullptr) &&
            ReadFile(pipe, buffer, sizeof buffer, &done, nullptr);
  CloseHandle(pipe);
  if (!ok) return false;
  if (reply) reply->assign(buffer, done);
  return true;
}
