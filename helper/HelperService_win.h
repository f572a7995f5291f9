// What the 32-bit helper does for the agent: answers each request on the
// channel with the engine's hooks in 32-bit programs (EngineHolds), as the
// agent does for 64-bit ones, until the channel closes; then lets go of
// every program it still holds.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "EngineHolds_win.h"
#include "HelperProtocol.h"
#include "Owners_win.h"

class HelperService {
 public:
  // enginePath: the engine of this helper's kind; timeoutMs: how long each
  // call into a program may take.
  HelperService(const wchar_t* enginePath, DWORD timeoutMs);
  HelperService(const HelperService&) = delete;
  HelperService& operator=(const HelperService&) = delete;

  HelperAnswer Answer(const HelperRequest& request);
  // Unhooks and lets go of every program still held.
  void ReleaseAll();

 private:
  // The process, opened on first use; null when it cannot be opened.
  HANDLE Process(uint32_t processId);

  wchar_t m_enginePath[MAX_PATH];
  DWORD m_timeoutMs;
  EngineHolds m_holds;
  std::map<uint32_t, win32::UniqueHandle> m_processes;
};

// Serves the connected channel (overlapped) until it closes or the agent
// ends; 0 then.
int ServeAgent(HANDLE pipe, HANDLE agent, HelperService& service);
