// Stress run of the hook moves (not a test): the agent's watcher, in this
// process, moves the engine's hook from program to program, one move a tick,
// between programs kept busy in their own code (two test targets that
// repaint and allocate on their window's thread without a pause, Wine's
// notepad and wordpad), and after each move asks every program whether it
// still answers. A program that does not answer for kFrozenMs is counted
// frozen, ended and started again.
//   stress_hook_moves [moves]   default 10000; run by tools/stress-hook-moves.sh
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AgentBench_win.h"
#include "BenchWatcher_win.h"
#include "WineTestSupport_win.h"

namespace {

constexpr DWORD kFrozenMs = 10000;

struct Program {
  std::wstring name;
  std::wstring commandLine;
  const wchar_t* windowClass;  // null: the process's first visible window
  OwnedProcess process;
  HWND window = nullptr;
  int frozen = 0;
};

bool Start(Program& program) {
  program.window = nullptr;
  if (!program.process.Start(program.commandLine)) return false;
  WaitUntil(
      [&] {
        return (program.window = TopWindowOf(program.process.id(), program.windowClass)) != nullptr;
      },
      kStartTimeoutMs);
  return program.window != nullptr;
}

bool Answers(HWND window, DWORD timeoutMs) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  const long moves = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  const std::wstring target = HostPath(TRUNDLE_TARGET_PATH);
  std::vector<Program> programs(4);
  programs[0] = {L"busy target A", L"\"" + target + L"\" BusyA --busy", L"AgentTarget"};
  programs[1] = {L"notepad", L"notepad.exe", L"Notepad"};
  programs[2] = {L"busy target B", L"\"" + target + L"\" BusyB --busy", L"AgentTarget"};
  programs[3] = {L"wordpad", L"\"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe\"",
                 nullptr};
  for (Program& program : programs) {
    if (!Start(program)) {
      printf("%ls did not start\n", program.name.c_str());
      return 1;
    }
  }

  BenchWatcher<BenchPlatform> bench;
  const std::u16string enginePath = BuiltEnginePath(TRUNDLE_ENGINE_PATH);
  TickInputs inputs{enginePath, u"C:\\stress.log", 0};
  long failures = 0;
  int frozen = 0;
  const double start = NowUs();
  for (long move = 0; move < moves; ++move) {
    Program& next = programs[move % programs.size()];
    bench.platform.front = reinterpret_cast<WindowRef>(next.window);
    bench.watcher.OnTick(inputs);
    if (bench.watcher.state().targetWindow != bench.platform.front) ++failures;
    for (Program& program : programs) {
      if (Answers(program.window, kFrozenMs)) continue;
      ++program.frozen;
      ++frozen;
      printf("move %ld: %ls (process %lu) froze\n", move + 1, program.name.c_str(),
             program.process.id());
      program.process.Terminate();
      if (!Start(program)) {
        printf("%ls did not start again\n", program.name.c_str());
        return 1;
      }
    }
    if ((move + 1) % 1000 == 0) {
      printf("%ld moves, %ld failed, %d frozen, %.1f s\n", move + 1, failures, frozen,
             (NowUs() - start) / 1e6);
    }
  }
  bench.watcher.Unhook(true);
  printf("moves %ld, failures %ld, frozen programs %d", moves, failures, frozen);
  for (const Program& program : programs) printf(", %ls %d", program.name.c_str(), program.frozen);
  printf("\n");
  return frozen == 0 ? 0 : 2;
}
