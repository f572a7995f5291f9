// Benchmark of the installed agent under Wine against a baseline measured in
// the same run: one watcher tick that moves the hook between two processes,
// against one bare remote LoadLibraryW of the engine in a third process of
// the same kind, in interleaved rounds. (The rotation and the agent at rest
// are measured by bench_follow, on the processes it starts, by id.)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AgentBench_win.h"
#include "BenchGoal.h"
#include "BenchWatcher_win.h"
#include "InstallList_win.h"
#include "NavChannel_win.h"
#include "RemoteThread_win.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"
#include "WineTestSupport_win.h"

namespace {

const std::wstring kInstallDir = kInstallFolderOnC;

// The install folder as the installer lays it out, without settings or
// exclusions.
bool Install() {
  if (!InstallListedFiles(TRUNDLE_INSTALL_LIST, kInstallDir).empty()) return false;
  DeleteFileW((kInstallDir + L"\\no_process.txt").c_str());
  ForgetUserFiles();
  return true;
}

// The Win32 platform, timing the two calls of a move: the unhook in the old
// process and the hook in the new one.
class TimedPlatform : public BenchPlatform {
 public:
  std::vector<double> unhooks, hooks;
  RemoteStatus Hook(ProcessRef process, std::u16string_view enginePath, bool unhookFirst,
                    const HookParams& params, ModuleRef* module, bool* hooked) override {
    double t0 = NowUs();
    RemoteStatus status =
        BenchPlatform::Hook(process, enginePath, unhookFirst, params, module, hooked);
    hooks.push_back(NowUs() - t0);
    return status;
  }
  RemoteStatus Unhook(ProcessRef process, ModuleRef module, bool release) override {
    double t0 = NowUs();
    RemoteStatus status = BenchPlatform::Unhook(process, module, release);
    unhooks.push_back(NowUs() - t0);
    return status;
  }
};

// The baseline: LoadLibraryW of the engine run in the process by the
// shortest way from outside there is (the path written into it, one thread
// started there at LoadLibraryW), timed from the allocation to the release
// of the path's memory. Afterwards, untimed, the engine is freed again.
bool BareRemoteLoad(HANDLE process, DWORD processId, const std::wstring& path, double* us) {
  double t0 = NowUs();
  if (!RemoteThreadLoadLibrary(process, path, 15000)) return false;
  *us = NowUs() - t0;
  HMODULE module = ModuleBaseIn(processId, L"Trundle.dll");
  return module && RemoteThreadFreeLibrary(process, module);
}

void HookMove() {
  OwnedProcess a, b, c;
  const std::wstring target = HostPath(TRUNDLE_TARGET_PATH);
  HWND wa = StartTarget(a, target, L"MoveA");
  HWND wb = StartTarget(b, target, L"MoveB");
  HWND wc = StartTarget(c, target, L"Baseline");
  if (!wa || !wb || !wc) {
    printf("hook move: targets did not start\n");
    bench::MissedGoals()++;
    return;
  }
  BenchWatcher<TimedPlatform> bench;
  TimedPlatform& platform = bench.platform;
  Watcher& watcher = bench.watcher;
  const std::wstring engine = HostPath(TRUNDLE_ENGINE_PATH);
  const std::u16string enginePath = BuiltEnginePath(TRUNDLE_ENGINE_PATH);
  TickInputs inputs{enginePath, u"C:\\bench.log", 0};
  HANDLE baseline = OpenProcess(PROCESS_ALL_ACCESS, FALSE, c.id());

  // Interleaved: a move between A and B, then a bare load in C. A tick that
  // does not hook, or a bare load that fails, is a failed round.
  constexpr int kRounds = 40;
  std::vector<double> moves, loads;
  bench::Rounds ratios;
  for (int i = 0; i <= kRounds; ++i) {
    platform.front = reinterpret_cast<WindowRef>(i % 2 ? wb : wa);
    double t0 = NowUs();
    watcher.OnTick(inputs);
    double t1 = NowUs();
    const bool hooked = watcher.state().targetWindow == platform.front;
    double load = 0;
    const bool loaded = BareRemoteLoad(baseline, c.id(), engine, &load);
    if (i == 0) continue;  // the first tick only loads
    if (!hooked || !loaded) {
      printf("  round %d: %s\n", i, hooked ? "the bare load failed" : "the tick did not hook");
      ratios.Fail();
      continue;
    }
    moves.push_back(t1 - t0);
    loads.push_back(load);
    ratios.Add((t1 - t0) / load);
  }
  watcher.Unhook(true);
  CloseHandle(baseline);
  // The first hook had no unhook before it.
  std::vector<double> hooks(platform.hooks.begin() + 1, platform.hooks.end());
  bench::Spread move = bench::SpreadOf(moves), bare = bench::SpreadOf(loads);
  printf("hook move between two processes: median %.0f us (%.0f..%.0f)\n", move.median, move.low,
         move.high);
  printf("  of which the unhook and unload in the old process: median %.0f us\n",
         bench::SpreadOf(platform.unhooks).median);
  printf("  and the load, unhook and hook in the new one:      median %.0f us\n",
         bench::SpreadOf(hooks).median);
  printf("  one bare remote LoadLibraryW (baseline):           median %.0f us (%.0f..%.0f)\n",
         bare.median, bare.low, bare.high);
  char baselineText[64];
  snprintf(baselineText, sizeof baselineText, "bare remote LoadLibraryW %.0f us", bare.median);
  bench::ReportGoal("hook_move_over_bare_remote_LoadLibraryW", ratios, baselineText, 2.5,
                    bench::Bound::AtMost, 0.9);
}

}  // namespace

int main() {
  if (!Install()) {
    printf("cannot lay out %ls\n", kInstallDir.c_str());
    return 1;
  }
  HookMove();
  return bench::ExitCode();
}
