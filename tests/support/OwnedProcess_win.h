// A process that a test starts and owns: terminated when it goes out of
// scope, so that no test leaves a program running behind it.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

// A process started by the test; terminated when it goes out of scope.
class OwnedProcess {
 public:
  OwnedProcess() = default;
  OwnedProcess(const OwnedProcess&) = delete;
  OwnedProcess& operator=(const OwnedProcess&) = delete;
  OwnedProcess(OwnedProcess&& other) noexcept { *this = std::move(other); }
  OwnedProcess& operator=(OwnedProcess&& other) noexcept {
    std::swap(info_, other.info_);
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
    bool ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, captureOutput, 0, nullptr,
                             folder, &si, &info_);
    if (writeEnd) CloseHandle(writeEnd);
    output_ = readEnd;
    return ok;
  }

  // Waits for the end; the exit code, or -1 on a time-out.
  long Wait(DWORD timeoutMs = 10000) {
    if (!info_.hProcess || WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
      return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
  }

  bool Running() const {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
  }

  // Everything the process wrote, after it ended.
  std::string ReadOutput() {
    std::string text;
    if (!output_) return text;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(output_, buffer, sizeof buffer, &got, nullptr) && got) text.append(buffer, got);
    return text;
  }

  void Terminate() {
    if (info_.hProcess) {
      if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
      }
      CloseHandle(info_.hProcess);
      CloseHandle(info_.hThread);
    }
    if (output_) CloseHandle(output_);
    info_ = PROCESS_INFORMATION{};
    output_ = nullptr;
  }

  DWORD id() const { return info_.dwProcessId; }
  HANDLE handle() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
  HANDLE output_ = nullptr;
};
