// The engine in another program, reached through a hook on the thread of one
// of its windows (EngineRequest.h). Nothing is written into the program and
// no thread is started in it: the hook makes the window's own thread load
// the engine, and each request is a message that thread answers at its next
// message boundary, within a deadline. The block for SetForWindow travels in
// a file mapping that the program opens read-only.
//
// Every operation answers a RemoteStatus: done, failed (with the step and
// the error code), timed out, or the process is gone.
#pragma once

#include <windows.h>

#include <cstdint>

#include "EngineRequest.h"
#include "HookParams.h"
#include "RemoteStatus.h"

// What the caller needs of a target process: its path, its kind and whether
// it still runs.
constexpr DWORD kTargetProcessAccess = PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE;

constexpr DWORD kEngineRequestTimeoutMs = 5000;

// The engine loaded in this process: the hooks' module and procedure.
class LocalEngine {
 public:
  LocalEngine() = default;
  LocalEngine(const LocalEngine&) = delete;
  LocalEngine& operator=(const LocalEngine&) = delete;
  ~LocalEngine();

  // Loads the library at path, unless it is loaded from there already;
  // Failed at step LocalEngine when it or its hook procedure is missing.
  RemoteStatus Load(const wchar_t* path);
  HMODULE module() const { return m_module; }
  HOOKPROC procedure() const { return m_procedure; }

 private:
  HMODULE m_module = nullptr;
  HOOKPROC m_procedure = nullptr;
  wchar_t m_path[MAX_PATH] = L"";
};

// A hook with the engine on one window's thread, removed when it goes.
class EngineHook {
 public:
  EngineHook() = default;
  EngineHook(const EngineHook&) = delete;
  EngineHook& operator=(const EngineHook&) = delete;
  EngineHook(EngineHook&& other) noexcept;
  EngineHook& operator=(EngineHook&& other) noexcept;
  ~EngineHook() { Remove(); }

  // Sets the hook on the thread of the window, which belongs to process:
  // Failed at Architecture for a process of another kind, at SetHook when
  // the platform refuses; ProcessGone when the process has ended.
  RemoteStatus Set(const LocalEngine& engine, HANDLE process, HWND window);
  void Remove();

  HHOOK handle() const { return m_hook; }
  DWORD thread() const { return m_thread; }
  explicit operator bool() const { return m_hook != nullptr; }

 private:
  HHOOK m_hook = nullptr;
  DWORD m_thread = 0;
};

// Sends the request (EngineRequest) to the window, whose thread has a hook
// with the engine, and waits up to timeoutMs for the engine's answer: *value
// (may be null) gets SetForWindow's result for a request that sets, else
// UnsetForWindow's. params is the block for a request that sets. TimedOut at
// step Wait when the window's thread did not answer in time; Failed at
// Answer when it answered without the engine (the engine did not load
// there), at Params when the block could not be passed.
// A request with kRequestRelease goes through ReleaseEngine.
RemoteStatus SendEngineRequest(HANDLE process, HWND window, uint32_t request,
                               const HookParams* params, uint64_t* value,
                               DWORD timeoutMs = kEngineRequestTimeoutMs);

// Lets the engine go: UnsetForWindow first when unset (*value gets its
// result), then the engine drops its reference to itself, and the hook that
// carried the request is removed, whatever the answer; then the engine is
// told that it is gone.
RemoteStatus ReleaseEngine(HANDLE process, HWND window, EngineHook* hook, bool unset,
                           uint64_t* value = nullptr, DWORD timeoutMs = kEngineRequestTimeoutMs);
