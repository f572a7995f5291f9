// The installed agent's memory with a huge exclusion file under Wine: its
// settled working set with 50 MB of one-character lines in no_process.txt,
// less its working set with a one-line file, against the file's size.
// Rounds alternate the two files; only the agents started here are measured.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "FileBytes_win.h"
#include "InstallList_win.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"
#include "WineTestSupport_win.h"

namespace {

const std::wstring kInstallDir = kInstallFolderOnC;
constexpr size_t kBigFileBytes = 50u << 20;

bool WriteExclusions(const std::string& text) {
  MakeUserFolders();
  return WriteFileBytes(UserExclusionFile(), text);
}

size_t WorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.WorkingSetSize : 0;
}

// The agent's own hidden window, made once its lists are loaded.
bool AgentWindowUp(DWORD processId) {
  HWND window = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
  DWORD owner = 0;
  if (window) GetWindowThreadProcessId(window, &owner);
  return owner == processId;
}

// Starts the agent, waits until it has loaded its lists and its working set
// holds still, and ends it again. The settled working set, or 0.
double SettledAgentBytes() {
  OwnedProcess agent;
  if (!agent.Start(L"\"" + kInstallDir + L"\\TrundleAgent.exe\"", kInstallDir.c_str())) return 0;
  if (!WaitUntil([&] { return AgentWindowUp(agent.id()); }, 60000)) return 0;
  size_t last = WorkingSet(agent.handle());
  int steady = 0;
  WaitUntil(
      [&] {
        Sleep(200);
        const size_t now = WorkingSet(agent.handle());
        const size_t change = now > last ? now - last : last - now;
        steady = change <= last / 100 ? steady + 1 : 0;
        last = now;
        return steady >= 3;
      },
      20000);
  HANDLE exit = OpenEventW(EVENT_MODIFY_STATE, FALSE, kExitEventNameW);
  if (exit) {
    SetEvent(exit);
    CloseHandle(exit);
  }
  agent.Wait(20000);
  return static_cast<double>(last);
}

}  // namespace

int main() {
  if (!InstallListedFiles(TRUNDLE_INSTALL_LIST, kInstallDir).empty()) {
    std::printf("cannot install the agent\n");
    return 1;
  }
  std::string big;
  big.reserve(kBigFileBytes);
  while (big.size() < kBigFileBytes) big += "x\n";
  const std::string small = "explorer.exe\n";

  std::vector<double> ratios;
  std::vector<double> baselines;
  for (int round = 0; round < 3; ++round) {
    double with[2] = {0, 0};  // small, big
    for (int i = 0; i < 2; ++i) {
      const int which = round % 2 ? 1 - i : i;  // alternate which goes first
      if (!WriteExclusions(which ? big : small)) return 1;
      with[which] = SettledAgentBytes();
    }
    if (with[0] == 0 || with[1] == 0) {
      std::printf("the agent did not come up\n");
      return 1;
    }
    baselines.push_back(with[0] / 1048576.0);
    ratios.push_back((with[1] - with[0]) / static_cast<double>(big.size()));
  }
  WriteExclusions(small);
  char baseline[96];
  std::snprintf(baseline, sizeof baseline, "file size (the agent with a one-line file: %.0f MB)",
                bench::SpreadOf(baselines).median);
  bench::ReportGoal("agent_memory_50MB_of_1_char_exclusions_x_file", bench::SpreadOf(ratios),
                    baseline, 3.0);
  return bench::ExitCode();
}
