#include "NavChannel_win.h"

#include "NavChannelServer_win.h"
#include "NavProtocol.h"
#include "Owners_win.h"
#include "Trace_win.h"

namespace {

// Completes an overlapped operation (the call named) that began with
// `started` by the deadline; a late one is cancelled. The bytes moved, or -1
// on failure.
long Complete(HANDLE pipe, OVERLAPPED& overlapped, BOOL started, ULONGLONG deadline,
              const char* call) {
  if (!started && GetLastError() != ERROR_IO_PENDING) {
    TRUNDLE_TRACE_FAILURE(call, GetLastError());
    return -1;
  }
  const ULONGLONG now = GetTickCount64();
  const DWORD wait = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
  DWORD done = 0;
  if (WaitForSingleObject(overlapped.hEvent, wait) != WAIT_OBJECT_0) {
    TRUNDLE_TRACE_FAILURE(call, ERROR_TIMEOUT);
    CancelIoEx(pipe, &overlapped);
    GetOverlappedResult(pipe, &overlapped, &done, TRUE);
    return -1;
  }
  if (!GetOverlappedResult(pipe, &overlapped, &done, FALSE)) {
    TRUNDLE_TRACE_FAILURE(call, GetLastError());
    return -1;
  }
  return static_cast<long>(done);
}

// Whether a library serves the channel (or waits to): its server holds the
// owner mutex. A server opens the next pipe instance after it handed the
// last one to a client, so a client may find none for a moment.
bool ChannelHasServer() {
  win32::UniqueHandle owner(OpenMutexW(SYNCHRONIZE, FALSE, kNavChannelOwnerName));
  return static_cast<bool>(owner);
}

constexpr DWORD kBetweenInstancesMs = 2;

}  // namespace

bool NavRequest(std::string_view request, std::string* reply, DWORD timeoutMs) {
  if (request.size() > kNavMessageMax) return false;
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  win32::UniqueFile pipe;
  for (;;) {
    pipe.Reset(CreateFileW(kNavPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                           nullptr));
    if (pipe) break;
    const DWORD error = GetLastError();
    const bool betweenInstances = error == ERROR_FILE_NOT_FOUND && ChannelHasServer();
    if (error != ERROR_PIPE_BUSY && !betweenInstances) {
      // No channel at all: no library serves it now.
      if (error != ERROR_FILE_NOT_FOUND) TRUNDLE_TRACE_FAILURE("CreateFileW", error);
      return false;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      TRUNDLE_TRACE_FAILURE("CreateFileW", error);
      return false;
    }
    if (betweenInstances) {
      Sleep(kBetweenInstancesMs);
    } else {
      WaitNamedPipeW(kNavPipeName, static_cast<DWORD>(deadline - now));
    }
  }
  DWORD mode = PIPE_READMODE_MESSAGE;
  SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr);
  win32::UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  OVERLAPPED overlapped{};
  overlapped.hEvent = event.Get();
  if (!overlapped.hEvent) TRUNDLE_TRACE_FAILURE("CreateEventW", GetLastError());
  char buffer[kNavMessageMax];
  long got = -1;
  if (overlapped.hEvent &&
      Complete(pipe.Get(), overlapped,
               WriteFile(pipe.Get(), request.data(), static_cast<DWORD>(request.size()), nullptr,
                         &overlapped),
               deadline, "WriteFile") == static_cast<long>(request.size())) {
    ResetEvent(overlapped.hEvent);
    got = Complete(pipe.Get(), overlapped,
                   ReadFile(pipe.Get(), buffer, sizeof buffer, nullptr, &overlapped), deadline,
                   "ReadFile");
  }
  event.Reset();
  pipe.Reset();
  if (got < 0) return false;
  if (reply) reply->assign(buffer, static_cast<size_t>(got));
  return true;
}
