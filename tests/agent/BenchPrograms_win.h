// What the agent's benchmarks with real programs share: the install folder,
// the agent and the test target started with a token unique to the run, and
// each process's CPU read from its own Linux process (Wine answers
// GetProcessTimes for another process with the caller's own times).
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AgentBench_win.h"
#include "FileBytes_win.h"
#include "InstallList_win.h"
#include "LinuxProcess_win.h"
#include "NavChannel_win.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"
#include "WineTestSupport_win.h"

namespace benchprograms {

inline const std::wstring kInstallDir = kInstallFolderOnC;
inline const bool kLong = std::getenv("TRUNDLE_BENCH_LONG") != nullptr;

inline double NowMs() { return NowUs() / 1e3; }

// A token for one process started by this run.
inline std::wstring NewToken() {
  static int next = 0;
  return L"bench-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++next);
}

// The /proc folder of the first Linux process for which matches(folder) holds.
template <class Matches>
std::wstring FindProcFolder(Matches&& matches) {
  std::wstring found;
  WaitUntil([&] {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
      if (entry.cFileName[0] < L'0' || entry.cFileName[0] > L'9') continue;
      std::wstring folder = std::wstring(L"Z:\\proc\\") + entry.cFileName;
      if (matches(folder)) found = folder;
    } while (found.empty() && FindNextFileW(search, &entry));
    FindClose(search);
    return !found.empty();
  });
  return found;
}

// The /proc folder of the one Linux process whose command line holds token.
inline std::wstring ProcFolderOf(const std::wstring& token) {
  std::string narrow(token.begin(), token.end());
  return FindProcFolder([&](const std::wstring& folder) {
    std::string line = ReadLinuxFile(folder + L"\\cmdline");
    return line.find(narrow + '\0') != std::string::npos ||
           line.find(narrow + ' ') != std::string::npos;
  });
}

// The /proc folder of the wineserver of this run's prefix: the one whose
// environment names the same WINEPREFIX.
inline std::wstring WineserverProcFolder() {
  char prefix[1024] = {};
  GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
  const std::string wanted = std::string("WINEPREFIX=") + prefix + '\0';
  return FindProcFolder([&](const std::wstring& folder) {
    std::string line = ReadLinuxFile(folder + L"\\cmdline");
    if (line.find("wineserver") == std::string::npos) return false;
    std::string environment = '\0' + ReadLinuxFile(folder + L"\\environ");
    return prefix[0] != '\0' && environment.find('\0' + wanted) != std::string::npos;
  });
}

// The Linux process id of a /proc folder.
inline unsigned long PidOf(const std::wstring& procFolder) {
  return wcstoul(procFolder.c_str() + procFolder.rfind(L'\\') + 1, nullptr, 10);
}

// CPU time the process has used, in milliseconds: utime + stime of its stat,
// which count every thread it has had, ended ones too; in clock ticks.
inline double ProcessCpuMs(const std::wstring& procFolder) {
  static const double msPerTick = 10;  // USER_HZ of Linux
  std::string stat = ReadLinuxFile(procFolder + L"\\stat");
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  // Fields after the name: state is the 3rd field of the line, utime the
  // 14th and stime the 15th.
  const char* p = stat.c_str() + close + 2;
  for (int field = 3; field < 14 && *p; ++field) {
    p = std::strchr(p, ' ');
    if (!p) return 0;
    ++p;
  }
  char* end = nullptr;
  double utime = std::strtod(p, &end);
  double stime = std::strtod(end, nullptr);
  return (utime + stime) * msPerTick;
}

// CPU time of the threads the process has now, in milliseconds, from their
// nanosecond counts: exact for a process whose threads stay.
inline double ThreadsCpuMs(const std::wstring& procFolder) {
  double total = 0;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((procFolder + L"\\task\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (entry.cFileName[0] < L'0' || entry.cFileName[0] > L'9') continue;
    std::string stat = ReadLinuxFile(procFolder + L"\\task\\" + entry.cFileName + L"\\schedstat");
    total += std::strtod(stat.c_str(), nullptr) / 1e6;
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return total;
}

// A started program with its token.
struct Program {
  OwnedProcess process;
  std::wstring token;
  std::wstring proc;
  HWND window = nullptr;
};

// The install folder as the installer lays it out, and a program no rule
// names; no settings, and exclusions that leave the desktop and that program
// alone.
inline bool Install() {
  if (!InstallListedFiles(TRUNDLE_INSTALL_LIST, kInstallDir).empty() ||
      !CopyFileW(HostPath(TRUNDLE_TARGET_PATH).c_str(), (kInstallDir + L"\\Unruled.exe").c_str(),
                 FALSE))
    return false;
  ForgetUserFiles();
  MakeUserFolders();
  WriteFileBytes(UserExclusionFile(), "explorer.exe\nunruled\n");
  return true;
}

inline bool StartTarget(Program& program, const std::wstring& exe, const wchar_t* title,
                        const wchar_t* option = L"") {
  program.token = NewToken();
  if (!program.process.Start(L"\"" + exe + L"\" " + title + L" " + option + L" " + program.token))
    return false;
  WaitUntil([&] {
    return (program.window = TopWindowOf(program.process.id(), L"AgentTarget")) != nullptr;
  });
  program.proc = ProcFolderOf(program.token);
  return program.window != nullptr;
}

inline bool StartAgent(Program& agent) {
  agent.token = NewToken();
  if (!agent.process.Start(L"\"" + kInstallDir + L"\\TrundleAgent.exe\" " + agent.token,
                           kInstallDir.c_str())) {
    return false;
  }
  agent.proc = ProcFolderOf(agent.token);
  return WaitUntil([] {
    HWND hidden = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
    return hidden && !IsWindowVisible(hidden) && NavRequest("status", nullptr, 500);
  });
}

}  // namespace benchprograms
