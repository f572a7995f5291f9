// Benchmarks of the agent and the engine at rest and in one turn under Wine,
// each goal against a baseline measured in the same run, rounds interleaved:
//   agent at rest: its own CPU while a hooked program, then an excluded one,
//     stays in front, and the wineserver's CPU with the agent running against
//     the same with the agent stopped (SIGSTOP), side by side in each round;
//   rotation: the sensor's rotation message posted to the hooked window
//     until the target's edit handles the scroll, against a bare subclass on
//     the same window that handles that message with the least any handling
//     does (the focus asked for, the scroll and its end posted), the target
//     idle in its message wait before each turn;
//   hooked program at rest: its CPU against the same program unhooked, each
//     in front in turn for 30 s;
//   memory: what loading and hooking the engine (by its hook) adds to a
//     program, against what a library with nothing in it adds.
//   calls: what each call of the agent's idle work costs (information);
//   bench_rest [rest] [rotation] [calls] [hooked] [memory]   the parts named (default all)
//   TRUNDLE_BENCH_LONG=1  more rounds and longer idle measurements
#include <windows.h>
// after windows.h
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AgentBench_win.h"
#include "BenchGoal.h"
#include "BenchPrograms_win.h"
#include "EngineHook_win.h"
#include "HookParams.h"
#include "ItemRecord.h"
#include "LinuxProcess_win.h"
#include "NavContract.h"
#include "RemoteThread_win.h"
#include "WineTestSupport_win.h"

namespace {

using namespace benchprograms;

// The agent at rest with front in front: per round, its share of one core in
// percent counting the wineserver work it causes (the wineserver's share with
// the agent running less its share with the agent stopped).
void AgentAtRest(const char* name, Program& agent, HWND front, const std::wstring& server) {
  const int rounds = kLong ? 8 : 4;
  // The agent's counters go by 10 ms ticks: a running side long enough that
  // a tick is a small part of the goal. The wineserver's (one thread) are
  // exact.
  const DWORD runningMs = kLong ? 60000 : 30000;
  const DWORD stoppedMs = kLong ? 20000 : 10000;
  const unsigned long agentPid = PidOf(agent.proc);
  bench::Rounds total;
  std::vector<double> own, serverWith, serverWithout;
  double ownMs = 0, wallMs = 0;
  auto running = [&](double* agentPercent, double* serverPercent) {
    Front(front);
    // The ticks the stop held back are not counted.
    Sleep(2000);
    const double agent0 = ProcessCpuMs(agent.proc), server0 = ThreadsCpuMs(server);
    const double wall0 = NowMs();
    Sleep(runningMs);
    const double wall = NowMs() - wall0;
    const double agentMs = ProcessCpuMs(agent.proc) - agent0;
    *agentPercent = 100 * agentMs / wall;
    *serverPercent = 100 * (ThreadsCpuMs(server) - server0) / wall;
    ownMs += agentMs;
    wallMs += wall;
    return true;
  };
  auto stopped = [&](double* serverPercent) {
    Front(front);
    StoppedLinuxProcess stop(agentPid);
    if (!stop.stopped()) return false;
    const double server0 = ThreadsCpuMs(server), wall0 = NowMs();
    Sleep(stoppedMs);
    *serverPercent = 100 * (ThreadsCpuMs(server) - server0) / (NowMs() - wall0);
    return true;
  };
  for (int i = 0; i < rounds; ++i) {
    double agentPercent = 0, with = 0, without = 0;
    bool ok = i % 2 == 0 ? running(&agentPercent, &with) && stopped(&without)
                         : stopped(&without) && running(&agentPercent, &with);
    if (!ok) {
      printf("  round %d: the agent could not be stopped\n", i + 1);
      total.Fail();
      continue;
    }
    own.push_back(agentPercent);
    serverWith.push_back(with);
    serverWithout.push_back(without);
    total.Add(agentPercent + (with - without));
    printf("  round %d: agent %.3f %%, wineserver %.3f %% with the agent, %.3f %% without\n", i + 1,
           agentPercent, with, without);
  }
  printf("  agent alone over all rounds: %.0f ms of CPU in %.0f s, %.3f %% (median %.3f %%)\n",
         ownMs, wallMs / 1000, wallMs > 0 ? 100 * ownMs / wallMs : 0, bench::Percentile(own, 0.5));
  char baseline[160];
  snprintf(baseline, sizeof baseline,
           "wall time; wineserver %.3f %% with the agent, %.3f %% with it stopped",
           bench::Percentile(serverWith, 0.5), bench::Percentile(serverWithout, 0.5));
  bench::ReportGoal(name, total, baseline, 0.1);
}

// This process's own CPU time in milliseconds.
double OwnCpuMs() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4;
  };
  return ms(kernel) + ms(user);
}

// What the calls of the agent's idle work cost, each in microseconds of this
// process's CPU and of the wineserver's, for the account of the figures
// above (information, no goal).
void CallCosts(HWND other, const std::wstring& server) {
  const int calls = kLong ? 20000 : 5000;
  auto measure = [&](const char* what, auto&& call, int times = 0) {
    if (times == 0) times = calls;
    const double own0 = OwnCpuMs(), server0 = ThreadsCpuMs(server);
    for (int i = 0; i < times; ++i) call();
    const double own = OwnCpuMs() - own0, serverMs = ThreadsCpuMs(server) - server0;
    printf("  %-58s %6.1f us here, %6.1f us in the wineserver\n", what, 1000 * own / times,
           1000 * serverMs / times);
  };
  printf("the calls of the agent's idle work, each:\n");
  measure("a look at the front (GetForegroundWindow)", [] { GetForegroundWindow(); });
  measure("IsWindow and GetWindowThreadProcessId of another's window", [&] {
    DWORD id = 0;
    IsWindow(other);
    GetWindowThreadProcessId(other, &id);
  });
  measure("a window examined: OpenProcess, title, path, CloseHandle", [&] {
    DWORD id = 0;
    GetWindowThreadProcessId(other, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    wchar_t text[260];
    GetWindowTextW(other, text, 260);
    DWORD size = 260;
    QueryFullProcessImageNameW(process, 0, text, &size);
    CloseHandle(process);
  });
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  measure("a wait on an event that times out (WaitForSingleObject 0)",
          [&] { WaitForSingleObject(event, 0); });
  CloseHandle(event);
  measure("a sleep (Sleep 0)", [] { Sleep(0); });
  // A timer message as the agent's tick receives it: the wake, the message
  // and the look for the next.
  HWND window =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  SetTimer(window, 1, USER_TIMER_MINIMUM, nullptr);
  measure(
      "a timer message received (GetMessage, DispatchMessage)",
      [] {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
          DispatchMessageW(&msg);
          if (msg.message == WM_TIMER) break;
        }
      },
      calls / 25);
  DestroyWindow(window);
}

// One turn: after the target has worked off what was queued (the mode, the
// last scroll end) and waits for messages again, message is posted to
// window until the edit handles the scroll; milliseconds, or negative when
// it did not within two seconds.
double Turn(HWND window, HWND to, UINT message, WPARAM wParam, bool floorHandles, HANDLE handled) {
  PostMessageW(window, WM_APP + 2, floorHandles ? 1 : 0, 0);
  PostMessageW(window, WM_APP, 0, 0);
  if (WaitForSingleObject(handled, 2000) != WAIT_OBJECT_0) return -1;
  // Idle in its message wait, as a program is when the wheel turns.
  Sleep(15);
  const double t0 = NowMs();
  PostMessageW(to, message, wParam, 0);
  if (WaitForSingleObject(handled, 2000) != WAIT_OBJECT_0) return -1;
  return NowMs() - t0;
}

void Rotation(Program& target) {
  Front(target.window);
  if (!WaitUntil([&] { return Armed(target.window); }, 8000)) {
    printf("rotation: the target was not hooked\n");
    ++bench::MissedGoals();
    return;
  }
  // The floor's subclass goes above the engine's.
  PostMessageW(target.window, WM_APP + 1, 0, 0);
  HWND edit = FindWindowExW(target.window, nullptr, L"Edit", nullptr);
  HANDLE handled = OpenEventW(SYNCHRONIZE, FALSE, L"AgentTarget_Handled");
  const int rounds = kLong ? 1000 : 300;
  bench::Rounds overFloor;
  std::vector<double> engine, floor, post;
  for (int i = 0; i < rounds; ++i) {
    const WPARAM direction = i % 2 == 0 ? kNavClockwise : kNavCounterClockwise;
    const WPARAM scroll = i % 2 == 0 ? SB_LINEDOWN : SB_LINEUP;
    auto rotate = [&](bool floorHandles) {
      return Turn(target.window, target.window, kNavRotateMessage, direction, floorHandles,
                  handled);
    };
    double e = 0, f = 0;
    if (i % 2 == 0) {
      e = rotate(false);
      f = rotate(true);
    } else {
      f = rotate(true);
      e = rotate(false);
    }
    const double p = Turn(target.window, edit, WM_VSCROLL, scroll, false, handled);
    if (e <= 0 || f <= 0 || p <= 0) {
      overFloor.Fail();
      continue;
    }
    engine.push_back(e);
    floor.push_back(f);
    post.push_back(p);
    overFloor.Add(e / f);
  }
  CloseHandle(handled);
  const double overPost = bench::Percentile(bench::Ratios(engine, post), 0.5);
  printf(
      "rotation: engine %.0f us, floor %.0f us, a bare post of the scroll to the edit %.0f us;\n"
      "  engine / bare post: median %.2f, p90 %.2f (information)\n",
      1000 * bench::Percentile(engine, 0.5), 1000 * bench::Percentile(floor, 0.5),
      1000 * bench::Percentile(post, 0.5), overPost,
      bench::Percentile(bench::Ratios(engine, post), 0.9));
  char baseline[128];
  snprintf(baseline, sizeof baseline,
           "a bare subclass that asks for the focus and posts the scroll and its end %.0f us",
           1000 * bench::Percentile(floor, 0.5));
  bench::ReportGoal("rotation_over_floor", overFloor, baseline, 1.15);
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
  // The test program keeps its threads: their nanosecond counts are exact.
  auto side = [&](Program& program) {
    inFront(program);
    double cpu = ThreadsCpuMs(program.proc);
    Sleep(sideMs);
    return ThreadsCpuMs(program.proc) - cpu;
  };
  // A first turn in front each, not measured: a program's first activation
  // costs more than the later ones.
  for (Program* program : {&plain, &hooked}) {
    inFront(*program);
    Sleep(2000);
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
           bench::Percentile(plainMs, 0.5), sideMs / 1000);
  bench::ReportGoal("hooked_program_at_rest_over_unhooked", bench::Ratios(hookedMs, plainMs),
                    baseline, 1.2);
}

double WorkingSetKb(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(process, &counters, sizeof counters)
             ? counters.WorkingSetSize / 1024.0
             : 0;
}

// What a library adds to a freshly started program's working set, in KB;
// negative when it did not load.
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
  bench::Rounds difference;
  std::vector<double> engineKb, emptyKb;
  for (int i = 0; i < rounds; ++i) {
    double e = 0, b = 0;
    if (i % 2 == 0) {
      e = GrowthKb(target, engine, true);
      b = GrowthKb(target, empty, false);
    } else {
      b = GrowthKb(target, empty, false);
      e = GrowthKb(target, engine, true);
    }
    if (e < 0 || b < 0) {
      difference.Fail();
      continue;
    }
    engineKb.push_back(e);
    emptyKb.push_back(b);
    difference.Add(e - b);
  }
  char baseline[128];
  snprintf(baseline, sizeof baseline,
           "a library with nothing in it (no C runtime) adds %.0f KB; the engine %.0f KB",
           bench::Percentile(emptyKb, 0.5), bench::Percentile(engineKb, 0.5));
  bench::ReportGoal("memory_engine_minus_empty_library_kb", difference, baseline, 100);
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  auto runs = [&](const char* part) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i) {
      if (std::string(argv[i]) == part) return true;
    }
    return false;
  };
  if (!Install()) {
    printf("cannot lay out %ls\n", kInstallDir.c_str());
    return 1;
  }
  const std::wstring target = HostPath(TRUNDLE_TARGET_PATH);
  const std::wstring server = WineserverProcFolder();
  if (server.empty()) {
    printf("the wineserver of this prefix was not found\n");
    return 1;
  }
  {
    Program agent, hooked, unruled, floor;
    if (!StartAgent(agent) || !StartTarget(hooked, target, L"RestHooked") ||
        !StartTarget(unruled, kInstallDir + L"\\Unruled.exe", L"Unruled") ||
        !StartTarget(floor, target, L"Floor", L"--floor")) {
      printf("the agent or its targets did not start\n");
      return 1;
    }
    if (runs("rest")) {
      Front(hooked.window);
      WaitUntil([&] { return Armed(hooked.window); });
      printf("agent at rest, a hooked program in front:\n");
      AgentAtRest("agent_at_rest_hooked_in_front_percent_of_one_core", agent, hooked.window,
                  server);
      printf("agent at rest, an excluded program in front:\n");
      AgentAtRest("agent_at_rest_excluded_in_front_percent_of_one_core", agent, unruled.window,
                  server);
    }
    if (runs("rotation")) Rotation(floor);
    if (runs("calls")) CallCosts(unruled.window, server);
  }
  if (runs("hooked")) HookedAtRest(target, HostPath(TRUNDLE_ENGINE_PATH));
  if (runs("memory"))
    Memory(target, HostPath(TRUNDLE_ENGINE_PATH), HostPath(TRUNDLE_EMPTY_LIBRARY_PATH));
  return bench::ExitCode();
}
