#include "HelperService_win.h"

#include <cwchar>

#include "HelperChannel_win.h"
#include "Trace_win.h"

HelperService::HelperService(const wchar_t* enginePath, DWORD timeoutMs) : m_timeoutMs(timeoutMs) {
  wcsncpy(m_enginePath, enginePath, MAX_PATH - 1);
  m_enginePath[MAX_PATH - 1] = 0;
}

HANDLE HelperService::Process(uint32_t processId) {
  auto found = m_processes.find(processId);
  if (found != m_processes.end()) return found->second.Get();
  HANDLE process = OpenProcess(kTargetProcessAccess, FALSE, processId);
  if (process == nullptr) return nullptr;
  m_processes[processId].Reset(process);
  return process;
}

HelperAnswer HelperService::Answer(const HelperRequest& request) {
  const uint32_t id = request.processId;
  if (static_cast<HelperCall>(request.call) == HelperCall::Forget) {
    m_holds.Forget(id);
    m_processes.erase(id);
    return MakeHelperAnswer(RemoteStatus::Ok(), false, 0);
  }
  HANDLE process = Process(id);
  if (process == nullptr) {
    const DWORD error = GetLastError();
    return MakeHelperAnswer(error == ERROR_INVALID_PARAMETER
                                ? RemoteStatus::Gone(RemoteStep::Start)
                                : RemoteStatus::Failure(RemoteStep::Start, error),
                            false, 0);
  }
  RemoteStatus status;
  bool hooked = false;
  uint64_t module = 0;
  switch (static_cast<HelperCall>(request.call)) {
    case HelperCall::Hook:
      status = m_holds.Hook(id, process, m_enginePath, (request.flags & kHelperLoad) != 0,
                            (request.flags & kHelperUnhookFirst) != 0, request.params, &module,
                            &hooked, m_timeoutMs);
      break;
    case HelperCall::Unhook:
      status = m_holds.Unhook(id, process, (request.flags & kHelperRelease) != 0, m_timeoutMs);
      break;
    case HelperCall::FreeEngine:
      status = m_holds.FreeEngine(id, process, m_timeoutMs);
      break;
    case HelperCall::Forget:
      break;
  }
  // A program held by no hook needs no handle here.
  if (!m_holds.Holds(id)) m_processes.erase(id);
  return MakeHelperAnswer(status, hooked, module);
}

void HelperService::ReleaseAll() {
  for (auto& [id, process] : m_processes) {
    if (m_holds.Holds(id)) m_holds.Unhook(id, process.Get(), true, m_timeoutMs);
    m_holds.Forget(id);
  }
  m_processes.clear();
}

namespace {

// Reads one message, or gives up when the agent ends first; false then, or
// when the channel closed (*error).
bool ReadRequest(HANDLE pipe, HANDLE agent, char* bytes, DWORD size, DWORD* got, DWORD* error) {
  win32::UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!event) {
    *error = GetLastError();
    return false;
  }
  OVERLAPPED overlapped{};
  overlapped.hEvent = event.Get();
  if (!ReadFile(pipe, bytes, size, nullptr, &overlapped) && GetLastError() != ERROR_IO_PENDING) {
    *error = GetLastError();
    return false;
  }
  HANDLE events[2] = {event.Get(), agent};
  if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
    CancelIoEx(pipe, &overlapped);
    GetOverlappedResult(pipe, &overlapped, got, TRUE);
    *error = ERROR_BROKEN_PIPE;
    return false;
  }
  if (!GetOverlappedResult(pipe, &overlapped, got, FALSE)) {
    *error = GetLastError();
    return false;
  }
  return true;
}

}  // namespace

int ServeAgent(HANDLE pipe, HANDLE agent, HelperService& service) {
  for (;;) {
    HelperRequest request;
    char bytes[sizeof(HelperRequest) + 1];
    DWORD got = 0;
    DWORD error = 0;
    if (!ReadRequest(pipe, agent, bytes, sizeof bytes, &got, &error)) {
      if (error != ERROR_MORE_DATA) {
        if (error != ERROR_BROKEN_PIPE) TRUNDLE_TRACE_FAILURE("ReadFile", error);
        break;
      }
      // Too long: read the rest of the message and refuse it.
      while (!ReadRequest(pipe, agent, bytes, sizeof bytes, &got, &error) &&
             error == ERROR_MORE_DATA) {
      }
      if (error != ERROR_MORE_DATA && error != ERROR_SUCCESS) break;
      got = 0;
    }
    const HelperAnswer answer =
        ReadHelperRequest(bytes, got, &request)
            ? service.Answer(request)
            : MakeHelperAnswer(RemoteStatus::Failure(RemoteStep::Start, ERROR_INVALID_DATA), false,
                               0);
    HelperAnswer sent = answer;
    DWORD written = 0;
    if (!PipeTransfer(pipe, true, &sent, sizeof sent, kHelperAnswerSlackMs, &written, &error)) {
      if (error != ERROR_BROKEN_PIPE && error != ERROR_NO_DATA) {
        TRUNDLE_TRACE_FAILURE("WriteFile", error);
      }
      break;
    }
  }
  service.ReleaseAll();
  return 0;
}
