// Helpers for the agent's tests under Wine: paths of the built programs,
// processes that end with the test, and bounded waits on conditions.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "Owners_win.h"

// A path of the Linux file system as Wine sees it (drive Z:).
inline std::wstring HostPath(const char* linuxPath) {
  std::wstring path = L"Z:";
  for (const char* p = linuxPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return path;
}

// How long a test waits for an effect: long enough for a busy two-core
// machine, where starting a program under Wine can take seconds.
constexpr DWORD kEffectTimeoutMs = 15000;
// How long a test waits for a program it started to come up: a process start
// under Wine on a loaded two-core machine can take many seconds.
constexpr DWORD kStartTimeoutMs = 30000;

// Polls the condition every few milliseconds until it holds or timeoutMs
// have passed; true when it held.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kEffectTimeoutMs) {
  ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

// Checks that the condition holds all the time for periodMs: for what must
// not change (the agent's ticks meanwhile, a turn that must do nothing).
// True when it never failed.
inline bool HoldsFor(const std::function<bool()>& condition, DWORD periodMs) {
  return !WaitUntil([&] { return !condition(); }, periodMs);
}

// A process started by the test; terminated when it goes out of scope.
class OwnedProcess {
 public:
  OwnedProcess() = default;
  OwnedProcess(const OwnedProcess&) = delete;
  OwnedProcess& operator=(const OwnedProcess&) = delete;
  OwnedProcess(OwnedProcess&& other) noexcept { *this = std::move(other); }
  OwnedProcess& operator=(OwnedProcess&& other) noexcept {
    std::swap(process_, other.process_);
    std::swap(thread_, other.thread_);
    std::swap(output_, other.output_);
    std::swap(id_, other.id_);
    return *this;
  }
  ~OwnedProcess() { Terminate(); }

  // Starts commandLine; the working folder is the program's unless given.
  bool Start(const std::wstring& commandLine, const wchar_t* folder = nullptr, bool captureOutput = false) {
    Terminate();
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring line = commandLine;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (captureOutput) {
      SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
      if (!CreatePipe(&readEnd, &writeEnd, &sa, 1 << 16)) return false;
      SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
      si.dwFlags = STARTF_USESTDHANDLES;
      si.hStdOutput = writeEnd;
      si.hStdError = writeEnd;
      si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION info{};
    bool ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, captureOutput, 0, nullptr,
                             folder, &si, &info);
    if (writeEnd) CloseHandle(writeEnd);
    output_.Reset(readEnd);
    process_.Reset(info.hProcess);
    thread_.Reset(info.hThread);
    id_ = info.dwProcessId;
    return ok;
  }

  // Waits for the end; the exit code, or -1 on a time-out.
  long Wait(DWORD timeoutMs = kEffectTimeoutMs) {
    if (!process_ || WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return static_cast<long>(code);
  }

  bool Running() const {
    return process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
  }

  // Everything the process wrote, after it ended.
  std::string ReadOutput() {
    std::string text;
    if (!output_) return text;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(output_.Get(), buffer, sizeof buffer, &got, nullptr) && got)
      text.append(buffer, got);
    return text;
  }

  void Terminate() {
    if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.Get(), 1);
      WaitForSingleObject(process_.Get(), 5000);
    }
    process_.Reset();
    thread_.Reset();
    output_.Reset();
    id_ = 0;
  }

  DWORD id() const { return id_; }
  HANDLE handle() const { return process_.Get(); }

 private:
  win32::UniqueHandle process_;
  win32::UniqueHandle thread_;
  win32::UniqueHandle output_;  // the read end of the captured output
  DWORD id_ = 0;
};

// The first visible top-level window of a process, or null.
inline HWND TopWindowOf(DWORD processId, const wchar_t* className = nullptr) {
  struct Search {
    DWORD id;
    const wchar_t* className;
    HWND found;
  } search{processId, className, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->id || !IsWindowVisible(window)) return TRUE;
        if (s->className) {
          wchar_t name[64];
          GetClassNameW(window, name, 64);
          if (lstrcmpiW(name, s->className) != 0) return TRUE;
        }
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}
