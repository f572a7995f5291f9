// A process that a test starts and owns: terminated when it goes out of
// scope, so that no test leaves a program running behind it.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "Owners_win.h"

// A process started by the test; terminated when it goes out of scope.
class OwnedProcess {
 public:
  // How long Wait waits by default: long enough for a busy two-core machine.
  static constexpr DWORD kWaitMs = 15000;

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

  // Starts commandLine; the working folder is the program's unless given, the
  // desktop this program's unless given.
  bool Start(const std::wstring& commandLine, const wchar_t* folder = nullptr,
             bool captureOutput = false, const wchar_t* desktop = nullptr) {
    Terminate();
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring line = commandLine;
    std::wstring desktopName = desktop != nullptr ? desktop : L"";
    if (desktop != nullptr) si.lpDesktop = desktopName.data();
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
  long Wait(DWORD timeoutMs = kWaitMs) {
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
