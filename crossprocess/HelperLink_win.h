// The agent's side of its 32-bit helper: starts the helper, keeps it
// running (one that ends is started again, HelperRestart.h) and sends it
// the requests for 32-bit programs, each answered within a deadline.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

#include "EndsWithAgent_win.h"
#include "HelperProtocol.h"
#include "Owners_win.h"

class HelperLink {
 public:
  HelperLink() = default;
  HelperLink(const HelperLink&) = delete;
  HelperLink& operator=(const HelperLink&) = delete;
  ~HelperLink() { Stop(); }

  // Starts the helper program at path, and a thread that starts it again
  // whenever it ends, until Stop.
  void Start(const std::wstring& path, DWORD requestTimeoutMs);
  // Closes the channel, so that the helper lets go of what it holds and
  // ends; ends it when it does not within a few seconds.
  void Stop();

  // Whether a helper is connected.
  bool Up();
  // The running helper's process id, 0 when none.
  DWORD ProcessId();

  // One request and its answer. Failed at step Helper when no helper is
  // connected or the channel broke; TimedOut at Helper when the helper did
  // not answer in time, which ends it (it is started again).
  RemoteStatus Call(const HelperRequest& request, HelperAnswer* answer);

 private:
  static DWORD WINAPI MonitorThread(void* self);
  void Monitor();
  // Makes the pipe, starts the helper and waits for it to connect.
  bool Launch();
  // Under m_mutex: the helper is ended and its channel closed.
  void DropLocked(bool terminate);

  std::wstring m_path;
  EndsWithAgent m_endsWithAgent;  // the helper ends with the agent
  DWORD m_requestTimeoutMs = 2000;
  win32::UniqueHandle m_stop;
  win32::UniqueHandle m_thread;
  std::mutex m_mutex;  // the fields below and one call at a time
  win32::UniqueFile m_pipe;
  win32::UniqueHandle m_process;  // kept by the monitor until the helper ended
  DWORD m_processId = 0;
  bool m_up = false;
};
