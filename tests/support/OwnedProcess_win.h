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
    std::swap(m_process, other.m_process);
    std::swap(m_thread, other.m_thread);
    std::swap(m_output, other.m_output);
    std::swap(m_id, other.m_id);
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
    m_output.Reset(readEnd);
    m_process.Reset(info.hProcess);
    m_thread.Reset(info.hThread);
    m_id = info.dwProcessId;
    return ok;
  }

  // Waits for the end; the exit code, or -1 on a time-out.
  long Wait(DWORD timeoutMs = kWaitMs) {
    if (!m_process || WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process.Get(), &code);
    return static_cast<long>(code);
  }

  bool Running() const {
    return m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
  }

  // Everything the process wrote, after it ended.
  std::string ReadOutput() {
    std::string text;
    if (!m_output) return text;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(m_output.Get(), buffer, sizeof buffer, &got, nullptr) && got)
      text.append(buffer, got);
    return text;
  }

  void Terminate() {
    if (m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(m_process.Get(), 1);
      WaitForSingleObject(m_process.Get(), 5000);
    }
    m_process.Reset();
    m_thread.Reset();
    m_output.Reset();
    m_id = 0;
  }

  DWORD id() const { return m_id; }
  HANDLE handle() const { return m_process.Get(); }

 private:
  win32::UniqueHandle m_process;
  win32::UniqueHandle m_thread;
  win32::UniqueHandle m_output;  // the read end of the captured output
  DWORD m_id = 0;
};
