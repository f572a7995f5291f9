#include "HelperLink_win.h"

#include <atomic>
#include <cwchar>

#include "HelperChannel_win.h"
#include "HelperRestart.h"
#include "Trace_win.h"
#include "UserOnlySecurity_win.h"

namespace {

// How long the helper may take to let go of its programs and end once its
// channel is closed: each release is one bounded request.
constexpr DWORD kHelperExitMs = 5000;

std::wstring PipeName() {
  static std::atomic<unsigned> count{0};
  wchar_t name[96];
  swprintf(name, 96, L"%ls%lu-%u", kHelperPipePrefix, GetCurrentProcessId(), ++count);
  return name;
}

}  // namespace

void HelperLink::Start(const std::wstring& path, DWORD requestTimeoutMs) {
  Stop();
  m_path = path;
  m_endsWithAgent.Create();
  m_requestTimeoutMs = requestTimeoutMs;
  m_stop.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!m_stop) {
    TRUNDLE_TRACE_FAILURE("CreateEventW", GetLastError());
    return;
  }
  m_thread.Reset(CreateThread(nullptr, 0, MonitorThread, this, 0, nullptr));
  if (!m_thread) TRUNDLE_TRACE_FAILURE("CreateThread", GetLastError());
}

void HelperLink::Stop() {
  if (m_thread) {
    SetEvent(m_stop.Get());
    WaitForSingleObject(m_thread.Get(), INFINITE);
    m_thread.Reset();
  }
  m_stop.Reset();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_up = false;
  m_pipe.Reset();
  if (m_process && WaitForSingleObject(m_process.Get(), kHelperExitMs) != WAIT_OBJECT_0) {
    TerminateProcess(m_process.Get(), 1);
  }
  m_process.Reset();
  m_processId = 0;
}

bool HelperLink::Up() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_up;
}

DWORD HelperLink::ProcessId() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_up ? m_processId : 0;
}

DWORD WINAPI HelperLink::MonitorThread(void* self) {
  static_cast<HelperLink*>(self)->Monitor();
  return 0;
}

void HelperLink::Monitor() {
  HelperRestart restart;
  for (;;) {
    if (Launch()) {
      restart.Started(GetTickCount64());
      HANDLE events[2] = {m_stop.Get(), m_process.Get()};
      if (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) return;
      DWORD code = 0;
      GetExitCodeProcess(m_process.Get(), &code);
      TRUNDLE_TRACE_FAILURE("32-bit helper (it ended)", code);
      std::lock_guard<std::mutex> lock(m_mutex);
      DropLocked(false);
      m_process.Reset();
      m_processId = 0;
    }
    if (WaitForSingleObject(m_stop.Get(), restart.Ended(GetTickCount64())) == WAIT_OBJECT_0) return;
  }
}

bool HelperLink::Launch() {
  UserOnlySecurity security;
  if (!security.Build(FILE_GENERIC_READ | FILE_GENERIC_WRITE)) return false;
  const std::wstring name = PipeName();
  // The first instance of a name of this agent's own: nobody else made it
  // before, and nobody may make another.
  win32::UniqueFile pipe(CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
      sizeof(HelperRequest), sizeof(HelperAnswer), 0, security.attributes()));
  if (!pipe) {
    TRUNDLE_TRACE_FAILURE("CreateNamedPipeW", GetLastError());
    return false;
  }
  win32::UniqueHandle connected(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!connected) return false;
  OVERLAPPED overlapped{};
  overlapped.hEvent = connected.Get();
  if (!ConnectNamedPipe(pipe.Get(), &overlapped)) {
    const DWORD error = GetLastError();
    if (error == ERROR_PIPE_CONNECTED) {
      SetEvent(connected.Get());
    } else if (error != ERROR_IO_PENDING) {
      TRUNDLE_TRACE_FAILURE("ConnectNamedPipe", error);
      return false;
    }
  }

  wchar_t folder[MAX_PATH];
  wcsncpy(folder, m_path.c_str(), MAX_PATH - 1);
  folder[MAX_PATH - 1] = 0;
  if (wchar_t* slash = wcsrchr(folder, L'\\')) *slash = 0;
  std::wstring line =
      L"\"" + m_path + L"\" " + name + L" " + std::to_wstring(GetCurrentProcessId());
  PROCESS_INFORMATION info{};
  if (!m_endsWithAgent.Start(m_path.c_str(), line.data(), folder, &info)) {
    TRUNDLE_TRACE_FAILURE("CreateProcessW", GetLastError());
    CancelIoEx(pipe.Get(), &overlapped);
    DWORD ignored = 0;
    GetOverlappedResult(pipe.Get(), &overlapped, &ignored, TRUE);
    return false;
  }
  CloseHandle(info.hThread);
  win32::UniqueHandle process(info.hProcess);

  HANDLE events[3] = {connected.Get(), m_stop.Get(), process.Get()};
  const DWORD waited = WaitForMultipleObjects(3, events, FALSE, kHelperConnectMs);
  DWORD ignored = 0;
  ULONG client = 0;
  const bool ok = waited == WAIT_OBJECT_0 &&
                  GetOverlappedResult(pipe.Get(), &overlapped, &ignored, FALSE) &&
                  GetNamedPipeClientProcessId(pipe.Get(), &client) && client == info.dwProcessId;
  if (!ok) {
    if (waited != WAIT_OBJECT_0 + 1) {
      TRUNDLE_TRACE_FAILURE("32-bit helper (its connection)",
                            waited == WAIT_OBJECT_0 ? ERROR_ACCESS_DENIED : waited);
    }
    CancelIoEx(pipe.Get(), &overlapped);
    GetOverlappedResult(pipe.Get(), &overlapped, &ignored, TRUE);
    TerminateProcess(process.Get(), 1);
    return false;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pipe = std::move(pipe);
  m_process = std::move(process);
  m_processId = info.dwProcessId;
  m_up = true;
  return true;
}

void HelperLink::DropLocked(bool terminate) {
  m_up = false;
  m_pipe.Reset();
  // The monitor sees the end and starts another.
  if (terminate && m_process) TerminateProcess(m_process.Get(), 1);
}

RemoteStatus HelperLink::Call(const HelperRequest& request, HelperAnswer* answer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_up) return RemoteStatus::Failure(RemoteStep::Helper, 0);
  HelperRequest sent = request;
  DWORD done = 0;
  DWORD error = 0;
  if (!PipeTransfer(m_pipe.Get(), true, &sent, sizeof sent, kHelperAnswerSlackMs, &done, &error) ||
      done != sizeof sent) {
    DropLocked(true);
    if (error == ERROR_TIMEOUT) return RemoteStatus::TimeOut(RemoteStep::Helper);
    return RemoteStatus::Failure(RemoteStep::Helper, error);
  }
  HelperAnswer got{};
  if (!PipeTransfer(m_pipe.Get(), false, &got, sizeof got,
                    m_requestTimeoutMs + kHelperAnswerSlackMs, &done, &error)) {
    DropLocked(true);
    if (error == ERROR_TIMEOUT) {
      TRUNDLE_TRACE_FAILURE("32-bit helper (its answer)", error);
      return RemoteStatus::TimeOut(RemoteStep::Helper);
    }
    return RemoteStatus::Failure(RemoteStep::Helper, error);
  }
  if (!ReadHelperAnswer(&got, done, answer)) {
    DropLocked(true);
    return RemoteStatus::Failure(RemoteStep::Helper, ERROR_INVALID_DATA);
  }
  return AnswerStatus(*answer);
}
