// Benchmarks of the agent and the engine under Wine, each goal against a
// baseline measured in the same run, rounds interleaved:
//   foreground: a program brought to the front until the sensor is armed for
//     it, from another program with a rule and from a window without one,
//     switched at a random phase of the agent's tick;
//   agent at rest: its CPU while a hooked program stays in front;
//   rotation: a rotation message posted to the hooked window until the
//     target's edit handles the scroll, against a bare post of that scroll
//     to the same edit, handled by the same procedure;
//   hooked program at rest: its CPU against the same program unhooked, each
//     in front in turn for 30 s;
//   memory: what loading and hooking the engine (by its hook) adds to a
//     program, against what an empty library (loaded by a thread started
//     there) adds.
// Every process is measured by its own identity: the Linux process found by
// a token unique to this run in its command line (Wine answers
// GetProcessTimes for another process with the caller's own times).
//   TRUNDLE_BENCH_LONG=1  more rounds and longer idle measurements
#include <windows.h>
// after windows.h
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "AgentBench_win.h"
#include "BenchGoal.h"
#include "EngineHook_win.h"
#include "FileBytes_win.h"
#include "HookParams.h"
#include "InstallList_win.h"
#include "ItemRecord.h"
#include "LinuxProcess_win.h"
#include "NavChannel_win.h"
#include "NavContract.h"
#include "RemoteThread_win.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"
#include "WineTestSupport_win.h"

namespace {

const std::wstring kInstallDir = kInstallFolderOnC;
const bool kLong = std::getenv("TRUNDLE_BENCH_LONG") != nullptr;

double NowMs() { return NowUs() / 1e3; }

// A token for one process started by this run.
std::wstring NewToken() {
  static int next = 0;
  return L"bench-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++next);
}

// The /proc folder of the one Linux process whose command line holds token.
std::wstring ProcFolderOf(const std::wstring& token) {
  std::string narrow(token.begin(), token.end());
  std::wstring found;
  WaitUntil([&] {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
      if (entry.cFileName[0] < L'0' || entry.cFileName[0] > L'9') continue;
      std::wstring folder = std::wstring(L"Z:\\proc\\") + entry.cFileName;
      std::string line = ReadLinuxFile(folder + L"\\cmdline");
      if (line.find(narrow + '\0') != std::string::npos ||
          line.find(narrow + ' ') != std::string::npos) {
        found = folder;
      }
    } while (found.empty() && FindNextFileW(search, &entry));
    FindClose(search);
    return !found.empty();
  });
  return found;
}

// CPU time of all the process's threads, in milliseconds (nanosecond counts).
double CpuMs(const std::wstring& procFolder) {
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
bool Install() {
  if (!InstallListedFiles(TRUNDLE_INSTALL_LIST, kInstallDir).empty() ||
      !CopyFileW(HostPath(TRUNDLE_TARGET_PATH).c_str(), (kInstallDir + L"\\Unruled.exe").c_str(),
                 FALSE))
    return false;
  ForgetUserFiles();
  MakeUserFolders();
  WriteFileBytes(UserExclusionFile(), "explorer.exe\nunruled\n");
  return true;
}

bool StartTarget(Program& program, const std::wstring& exe, const wchar_t* title,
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

bool StartAgent(Program& agent) {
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

// Milliseconds from bringing the window to the front until it is armed;
// negative when it was not armed within a few seconds.
double SwitchTo(HWND window) {
  double start = NowMs();
  SetForegroundWindow(window);
  for (;;) {
    if (Armed(window)) return NowMs() - start;
    if (NowMs() - start > 5000) return -1;
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    Sleep(1);
  }
}

std::mt19937& Random() {
  static std::mt19937 random(12345);
  return random;
}

// Waits a random part of the agent's tick.
void RandomPhase() { Sleep(std::uniform_int_distribution<int>(0, 500)(Random())); }

// The goal is on the 90th percentile: it is what the line shows measured.
bench::Spread P90(const std::vector<double>& samples) {
  bench::Spread s = bench::SpreadOf(samples);
  return bench::Spread{bench::Percentile(samples, 0.9), s.median, bench::Percentile(samples, 1.0),
                       s.rounds};
}

void Foreground(Program& a, Program& b, Program& unruled) {
  const int rounds = kLong ? 60 : 20;
  std::vector<double> betweenRules, fromUnruled, request;
  for (int i = 0; i < rounds; ++i) {
    HWND to = i % 2 ? a.window : b.window;
    // Baseline: one status request, the resolution of the measurement.
    double t0 = NowMs();
    NavRequest("status", nullptr, 500);
    request.push_back(NowMs() - t0);
    RandomPhase();
    double ms = SwitchTo(to);
    if (ms >= 0) betweenRules.push_back(ms);
  }
  for (int i = 0; i < rounds; ++i) {
    Front(unruled.window);
    RandomPhase();
    // The hook stays on the last program with a rule: switch to the other.
    double ms = SwitchTo(i % 2 ? a.window : b.window);
    if (ms >= 0) fromUnruled.push_back(ms);
  }
  char baseline[96];
  snprintf(baseline, sizeof baseline, "one status request %.2f ms, tick 500 ms",
           bench::SpreadOf(request).median);
  bench::ReportGoal("foreground_to_armed_between_rules_p90_ms", P90(betweenRules), baseline, 60);
  bench::ReportGoal("foreground_to_armed_from_no_rule_p90_ms", P90(fromUnruled), baseline, 150);
}

// The agent's CPU in percent of one core while the window stays in front.
std::vector<double> AgentCpu(Program& agent, HWND front) {
  const int rounds = kLong ? 10 : 5;
  const double roundMs = kLong ? 10000 : 4000;
  std::vector<double> percent;
  for (int i = 0; i < rounds; ++i) {
    Front(front);
    double cpu0 = CpuMs(agent.proc), wall0 = NowMs();
    WaitUntil([] { return false; }, static_cast<DWORD>(roundMs));
    double cpu = CpuMs(agent.proc) - cpu0, wall = NowMs() - wall0;
    percent.push_back(100.0 * cpu / wall);
  }
  return percent;
}

void AgentAtRest(Program& agent, Program& a, Program& unruled) {
  // A hooked program in front: the engine there tells of a change.
  Front(a.window);
  WaitUntil([&] { return Armed(a.window); });
  bench::ReportGoal("agent_at_rest_percent_of_one_core", bench::SpreadOf(AgentCpu(agent, a.window)),
                    "wall time", 0.1);
  // A window without a rule in front: the light check polls.
  bench::ReportGoal("agent_at_rest_no_rule_in_front_percent_of_one_core",
                    bench::SpreadOf(AgentCpu(agent, unruled.window)), "wall time", 0.1);
}

void Rotation(Program& signalled) {
  Front(signalled.window);
  if (!WaitUntil([&] { return Armed(signalled.window); }, 8000)) {
    printf("rotation: the target was not hooked\n");
    ++bench::MissedGoals();
    return;
  }
  HWND edit = FindWindowExW(signalled.window, nullptr, L"Edit", nullptr);
  HANDLE handled = OpenEventW(SYNCHRONIZE, FALSE, L"AgentTarget_Handled");
  const int rounds = kLong ? 1000 : 300;
  std::vector<double> post, rotation;
  auto settle = [&] {
    // The target works off what is queued (the scroll end) first.
    PostMessageW(signalled.window, WM_APP, 0, 0);
    WaitForSingleObject(handled, 2000);
  };
  for (int i = 0; i < rounds; ++i) {
    const bool down = i % 2 == 0;
    settle();
    double t0 = NowMs();
    PostMessageW(edit, WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
    WaitForSingleObject(handled, 2000);
    double t1 = NowMs();
    settle();
    double t2 = NowMs();
    PostMessageW(signalled.window, kNavRotateMessage, down ? kNavClockwise : kNavCounterClockwise,
                 0);
    WaitForSingleObject(handled, 2000);
    double t3 = NowMs();
    post.push_back(t1 - t0);
    rotation.push_back(t3 - t2);
  }
  CloseHandle(handled);
  char baseline[96];
  snprintf(baseline, sizeof baseline, "bare post to the edit %.0f us",
           1000 * bench::SpreadOf(post).median);
  bench::ReportGoal("rotation_to_scroll_over_bare_post",
                    bench::SpreadOf(bench::Ratios(rotation, post)), baseline, 1.3);
}

// The engine's hook on a program's window, kept while a measurement runs.
struct HeldHook {
  LocalEngine engine;
  EngineHook hook;
};

// Loads a library into the process by a thread started there; for the
// engine, with a window, by the engine's hook on it (kept in *held), which
// hooks the window.
bool LoadInto(HANDLE process, const std::wstring& library, HWND window, HeldHook* held) {
  if (!window) return RemoteThreadLoadLibrary(process, library);
  ItemRecord item = MakeDefaultRecord();
  item.touchMode = static_cast<uint16_t>(TouchMode::AlwaysOn);
  item.autoRepeat = 30;
  HookParams params{};
  params.window = HandleValueToField(reinterpret_cast<uintptr_t>(window));
  params.item = item;
  uint64_t previous = 0;
  return held->engine.Load(library.c_str()) && held->hook.Set(held->engine, process, window) &&
         SendEngineRequest(process, window, kRequestUnset | kRequestSet, &params, &previous) &&
         previous != 0;
}

void HookedAtRest(const std::wstring& target, const std::wstring& engine) {
  // Two copies of the same program, one hooked; each side is measured while
  // its program is in front (its caret blinks there), in turn, the order
  // alternating from pair to pair.
  const int pairs = kLong ? 6 : 3;
  const DWORD sideMs = 30000;
  Program plain, hooked;
  if (!StartTarget(plain, target, L"Plain") || !StartTarget(hooked, target, L"Hooked")) {
    printf("hooked at rest: targets did not start\n");
    ++bench::MissedGoals();
    return;
  }
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, hooked.process.id());
  HeldHook held;
  bool ok = LoadInto(process, engine, hooked.window, &held);
  CloseHandle(process);
  if (!ok) {
    printf("hooked at rest: the engine did not hook\n");
    ++bench::MissedGoals();
    return;
  }
  // In front with the caret in its edit: the state the program rests in.
  auto inFront = [](Program& program) {
    HWND edit = FindWindowExW(program.window, nullptr, L"Edit", nullptr);
    DWORD thread = GetWindowThreadProcessId(program.window, nullptr);
    return WaitUntil([&] {
      if (GetForegroundWindow() != program.window) SetForegroundWindow(program.window);
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      return GetGUIThreadInfo(thread, &info) && info.hwndActive == program.window &&
             info.hwndFocus == edit;
    });
  };
  auto side = [&](Program& program) {
    inFront(program);
    double cpu = CpuMs(program.proc);
    WaitUntil([] { return false; }, sideMs);
    return CpuMs(program.proc) - cpu;
  };
  // A first turn in front each, not measured: a program's first activation
  // costs more than the later ones.
  for (Program* program : {&plain, &hooked}) {
    inFront(*program);
    WaitUntil([] { return false; }, 2000);
  }
  std::vector<double> plainMs, hookedMs;
  for (int i = 0; i < pairs; ++i) {
    double p = 0, h = 0;
    if (i % 2 == 0) {
      p = side(plain);
      h = side(hooked);
    } else {
      h = side(hooked);
      p = side(plain);
    }
    plainMs.push_back(p);
    hookedMs.push_back(h);
    printf("  pair %d, %lu s a side in front: unhooked %.2f ms, hooked %.2f ms of CPU\n", i + 1,
           sideMs / 1000, p, h);
  }
  char baseline[96];
  snprintf(baseline, sizeof baseline, "the same program unhooked, %.2f ms over %lu s",
           bench::SpreadOf(plainMs).median, sideMs / 1000);
  bench::ReportGoal("hooked_program_at_rest_over_unhooked",
                    bench::SpreadOf(bench::Ratios(hookedMs, plainMs)), baseline, 1.2);
}

double WorkingSetKb(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(process, &counters, sizeof counters)
             ? counters.WorkingSetSize / 1024.0
             : 0;
}

// What a library adds to a freshly started program's working set, in KB.
double GrowthKb(const std::wstring& target, const std::wstring& library, bool hook) {
  Program program;
  if (!StartTarget(program, target, L"Memory")) return -1;
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, program.process.id());
  // The remote thread's own first use is paid before the measurement.
  RemoteThreadLoadLibrary(process, L"kernel32.dll");
  Sleep(200);
  double before = WorkingSetKb(process);
  HeldHook held;
  bool ok = LoadInto(process, library, hook ? program.window : nullptr, &held);
  Sleep(200);
  double after = WorkingSetKb(process);
  CloseHandle(process);
  return ok ? after - before : -1;
}

void Memory(const std::wstring& target, const std::wstring& engine, const std::wstring& empty) {
  const int rounds = kLong ? 10 : 5;
  std::vector<double> engineKb, emptyKb, difference;
  for (int i = 0; i < rounds; ++i) {
    double e = GrowthKb(target, engine, true);
    double b = GrowthKb(target, empty, false);
    if (e < 0 || b < 0) continue;
    engineKb.push_back(e);
    emptyKb.push_back(b);
    difference.push_back(e - b);
  }
  char baseline[96];
  snprintf(baseline, sizeof baseline, "an empty library adds %.0f KB; the engine %.0f KB",
           bench::SpreadOf(emptyKb).median, bench::SpreadOf(engineKb).median);
  bench::ReportGoal("memory_engine_minus_empty_library_kb", bench::SpreadOf(difference), baseline,
                    100);
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (!Install()) {
    printf("cannot lay out %ls\n", kInstallDir.c_str());
    return 1;
  }
  const std::wstring target = HostPath(TRUNDLE_TARGET_PATH);
  {
    Program agent, a, b, unruled, signalled;
    if (!StartAgent(agent) || !StartTarget(a, target, L"BenchA") ||
        !StartTarget(b, target, L"BenchB") ||
        !StartTarget(unruled, kInstallDir + L"\\Unruled.exe", L"Unruled") ||
        !StartTarget(signalled, target, L"Signalled", L"--signal")) {
      printf("the agent or its targets did not start\n");
      return 1;
    }
    Foreground(a, b, unruled);
    AgentAtRest(agent, a, unruled);
    Rotation(signalled);
  }
  HookedAtRest(target, HostPath(TRUNDLE_ENGINE_PATH));
  Memory(target, HostPath(TRUNDLE_ENGINE_PATH), HostPath(TRUNDLE_EMPTY_LIBRARY_PATH));
  return bench::ExitCode();
}
