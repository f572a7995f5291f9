// The Linux side of a program running under Wine: finding its Linux process
// and stopping it the way job control or a debugger does (SIGSTOP), which no
// Win32 call can undo. Tests only.
#pragma once

#include <windows.h>

#include <string>

#include "FileBytes_win.h"
#include "WineTestSupport_win.h"

// The text of a file of the Linux file system (a /proc entry), or "".
inline std::string ReadLinuxFile(const std::wstring& path) {
  return ReadFileBytes(path).value_or("");
}

// The Linux process whose command line holds token (a text unique to the one
// program the test started), or 0.
inline unsigned long LinuxPidOf(const std::string& token) {
  unsigned long found = 0;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (entry.cFileName[0] < L'0' || entry.cFileName[0] > L'9') continue;
    std::string cmdline =
        ReadLinuxFile(std::wstring(L"Z:\\proc\\") + entry.cFileName + L"\\cmdline");
    // Wine's own processes and the shells that started them carry the
    // token too; the program's process starts with its executable.
    size_t exe = cmdline.find(".exe");
    if (exe != std::string::npos && cmdline.find('\0') > exe &&
        cmdline.find(token) != std::string::npos) {
      found = wcstoul(entry.cFileName, nullptr, 10);
      break;
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

// A title that no other program on this machine has, by which LinuxPidOf
// finds the one program started with it.
inline std::wstring UniqueTitle(const std::wstring& prefix) {
  return prefix + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(GetTickCount64());
}

// The state letter of a Linux process ('T' when stopped), or 0.
inline char LinuxProcessState(unsigned long pid) {
  std::string stat = ReadLinuxFile(L"Z:\\proc\\" + std::to_wstring(pid) + L"\\stat");
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : 0;
}

// Sends a signal ("STOP", "CONT") to a Linux process with the system's kill.
inline void SignalLinuxProcess(unsigned long pid, const wchar_t* signal) {
  std::wstring line = L"Z:\\bin\\kill -" + std::wstring(signal) + L" " + std::to_wstring(pid);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(L"Z:\\bin\\kill", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &si, &pi)) {
    // A Linux program's handle cannot be waited on: callers wait for the effect.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

// Keeps a Linux process stopped while it is in scope, and lets it run on after.
class StoppedLinuxProcess {
 public:
  explicit StoppedLinuxProcess(unsigned long pid) : m_pid(pid) {
    if (!m_pid) return;
    SignalLinuxProcess(m_pid, L"STOP");
    m_stopped = WaitUntil([&] { return LinuxProcessState(m_pid) == 'T'; }, 10000);
  }
  StoppedLinuxProcess(const StoppedLinuxProcess&) = delete;
  StoppedLinuxProcess& operator=(const StoppedLinuxProcess&) = delete;
  ~StoppedLinuxProcess() {
    if (!m_pid) return;
    SignalLinuxProcess(m_pid, L"CONT");
    WaitUntil([&] { return LinuxProcessState(m_pid) != 'T'; }, 10000);
  }

  bool stopped() const { return m_stopped; }

 private:
  unsigned long m_pid;
  bool m_stopped = false;
};
