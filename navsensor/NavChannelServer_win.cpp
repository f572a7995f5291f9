#include "NavChannelServer_win.h"

#include <memory>
#include <utility>

#include "NavChannel_win.h"
#include "NavProtocol.h"
#include "Owners_win.h"
#include "Trace_win.h"
#include "UserOnlySecurity_win.h"

namespace {

constexpr ULONGLONG kNoDeadline = ~0ULL;

// One overlapped operation on a pipe instance, waited for up to a deadline.
class PipeOperation {
 public:
  explicit PipeOperation(HANDLE pipe)
      : m_pipe(pipe), m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    m_overlapped.hEvent = m_event.Get();
  }
  PipeOperation(const PipeOperation&) = delete;
  PipeOperation& operator=(const PipeOperation&) = delete;

  bool ready() const { return m_overlapped.hEvent != nullptr; }
  OVERLAPPED* overlapped() {
    ResetEvent(m_overlapped.hEvent);
    return &m_overlapped;
  }

  // Completes an operation that began with `started` (the call's result).
  // False when it failed or missed the deadline; a late operation is
  // cancelled. *done is the number of bytes moved; *error the failure.
  bool Finish(BOOL started, ULONGLONG deadline, DWORD* done, DWORD* error) {
    *done = 0;
    *error = started ? ERROR_SUCCESS : GetLastError();
    if (!started && *error != ERROR_IO_PENDING) return false;
    const ULONGLONG now = GetTickCount64();
    const DWORD wait = deadline == kNoDeadline ? INFINITE
                       : now < deadline        ? static_cast<DWORD>(deadline - now)
                                               : 0;
    if (WaitForSingleObject(m_overlapped.hEvent, wait) != WAIT_OBJECT_0) {
      CancelIoEx(m_pipe, &m_overlapped);
      GetOverlappedResult(m_pipe, &m_overlapped, done, TRUE);
      *error = ERROR_TIMEOUT;
      return false;
    }
    if (GetOverlappedResult(m_pipe, &m_overlapped, done, FALSE)) {
      *error = ERROR_SUCCESS;
      return true;
    }
    *error = GetLastError();
    return false;
  }

 private:
  HANDLE m_pipe;
  win32::UniqueHandle m_event;
  OVERLAPPED m_overlapped{};
};

struct Connection {
  win32::UniqueFile pipe;
  HANDLE places;  // semaphore of free places, released when the client is done
  NavRequestHandler handler;
};

// Reads one request, writes its reply, then waits a bounded time for the
// client to close its end, so that the reply is not discarded by the
// disconnect. A request that does not fit is answered "error".
void ServeClient(const Connection& client) {
  PipeOperation operation(client.pipe.Get());
  if (!operation.ready()) {
    TRUNDLE_TRACE_FAILURE("CreateEventW", GetLastError());
    return;
  }
  char request[kNavMessageMax];
  DWORD got = 0;
  DWORD error = 0;
  ULONGLONG deadline = GetTickCount64() + kNavClientDeadlineMs;
  bool read = operation.Finish(
      ReadFile(client.pipe.Get(), request, sizeof request, nullptr, operation.overlapped()),
      deadline, &got, &error);
  if (!read && error != ERROR_MORE_DATA) {
    // A client that went away before it asked is no failure here.
    if (error != ERROR_BROKEN_PIPE) TRUNDLE_TRACE_FAILURE("ReadFile", error);
    return;
  }
  std::string reply = read ? client.handler(std::string_view(request, got)) : "error";

  deadline = GetTickCount64() + kNavClientDeadlineMs;
  DWORD written = 0;
  if (!operation.Finish(WriteFile(client.pipe.Get(), reply.data(), static_cast<DWORD>(reply.size()),
                                  nullptr, operation.overlapped()),
                        deadline, &written, &error)) {
    if (error != ERROR_BROKEN_PIPE && error != ERROR_NO_DATA) {
      TRUNDLE_TRACE_FAILURE("WriteFile", error);
    }
    return;
  }
  // The client reads its reply and closes: this read then ends with a
  // broken pipe. Whatever else it sends is not looked at.
  char rest[kNavMessageMax];
  for (;;) {
    bool more = operation.Finish(
        ReadFile(client.pipe.Get(), rest, sizeof rest, nullptr, operation.overlapped()), deadline,
        &got, &error);
    if (!more && error != ERROR_MORE_DATA) return;
  }
}

DWORD WINAPI ClientThread(void* parameter) {
  std::unique_ptr<Connection> client(static_cast<Connection*>(parameter));
  ServeClient(*client);
  DisconnectNamedPipe(client->pipe.Get());
  client->pipe.Reset();  // before its place is given back
  ReleaseSemaphore(client->places, 1, nullptr);
  return 0;
}

// Waits for a client on a new pipe instance; false when none came.
bool AwaitClient(HANDLE pipe) {
  PipeOperation operation(pipe);
  if (!operation.ready()) {
    TRUNDLE_TRACE_FAILURE("CreateEventW", GetLastError());
    return false;
  }
  DWORD done = 0;
  DWORD error = 0;
  if (operation.Finish(ConnectNamedPipe(pipe, operation.overlapped()), kNoDeadline, &done,
                       &error)) {
    return true;
  }
  if (error == ERROR_PIPE_CONNECTED) return true;
  TRUNDLE_TRACE_FAILURE("ConnectNamedPipe", error);
  return false;
}

}  // namespace

void ServeNavChannel(NavRequestHandler handler) {
  // Only the user this process runs as may connect.
  UserOnlySecurity security;
  if (!security.Build(FILE_GENERIC_READ | FILE_GENERIC_WRITE)) return;
  // Every process that loads the library waits here; the one that holds the
  // mutex serves the channel. When it ends, its mutex is abandoned and the
  // next one takes over, so the channel never stays without a server.
  win32::UniqueHandle owner(CreateMutexW(nullptr, FALSE, kNavChannelOwnerName));
  if (!owner) {
    TRUNDLE_TRACE_FAILURE("CreateMutexW", GetLastError());
    return;
  }
  const DWORD owned = WaitForSingleObject(owner.Get(), INFINITE);
  if (owned != WAIT_OBJECT_0 && owned != WAIT_ABANDONED) {
    TRUNDLE_TRACE_FAILURE("WaitForSingleObject", owned == WAIT_FAILED ? GetLastError() : owned);
    return;
  }
  win32::UniqueHandle places(
      CreateSemaphoreW(nullptr, kNavChannelClients, kNavChannelClients, nullptr));
  if (!places) {
    TRUNDLE_TRACE_FAILURE("CreateSemaphoreW", GetLastError());
    return;
  }
  bool first = true;
  for (;;) {
    WaitForSingleObject(places.Get(), INFINITE);
    win32::UniqueFile pipe(CreateNamedPipeW(
        kNavPipeName,
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        kNavChannelClients, kNavMessageMax, kNavMessageMax, 0, security.attributes()));
    if (!pipe) {
      TRUNDLE_TRACE_FAILURE("CreateNamedPipeW", GetLastError());
      if (first) break;
      ReleaseSemaphore(places.Get(), 1, nullptr);
      Sleep(100);
      continue;
    }
    first = false;
    if (!AwaitClient(pipe.Get())) {
      pipe.Reset();
      ReleaseSemaphore(places.Get(), 1, nullptr);
      continue;
    }
    auto* client = new Connection{std::move(pipe), places.Get(), handler};
    win32::UniqueHandle thread(CreateThread(nullptr, 0, ClientThread, client, 0, nullptr));
    if (!thread) {
      TRUNDLE_TRACE_FAILURE("CreateThread", GetLastError());
      DisconnectNamedPipe(client->pipe.Get());
      delete client;  // closes the pipe
      ReleaseSemaphore(places.Get(), 1, nullptr);
    }
  }
  ReleaseMutex(owner.Get());
}
