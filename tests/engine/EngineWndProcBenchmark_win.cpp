// Messages per second through the engine's window procedure for messages it
// passes on, against a bare subclass that only calls CallWindowProcW, both
// measured in this run on windows of one class.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchGoal.h"
#include "EngineHarness_win.h"

namespace {

constexpr UINT kMessage = WM_APP + 1;
constexpr int kRounds = 7;

WNDPROC classProcedure = nullptr;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMessage) {
    return wParam + 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK BareSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(classProcedure, window, message, wParam, lParam);
}

// What choosing the target on every message, before looking at it, would add.
LRESULT CALLBACK FocusQueryingSubclassProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  HWND focus = GetFocus();
  volatile bool valid = IsWindow(focus) != FALSE;
  (void)valid;
  return CallWindowProcW(classProcedure, window, message, wParam, lParam);
}

HWND CreatePlainWindow() {
  return CreateWindowExW(0, L"TrundleBenchmark", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Messages per second over one round.
double RateOf(HWND window, int messages) {
  LARGE_INTEGER frequency;
  LARGE_INTEGER start;
  LARGE_INTEGER end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < messages; ++i) {
    SendMessageW(window, kMessage, i, 0);
  }
  QueryPerformanceCounter(&end);
  return messages * static_cast<double>(frequency.QuadPart) / (end.QuadPart - start.QuadPart);
}

}  // namespace

int main() {
  RegisterWindowClass(L"TrundleBenchmark", PlainProc);
  classProcedure = PlainProc;

  struct Variant {
    const char* name;
    HWND window;
    int messagesPerRound;
    double best;
    std::vector<double> rates;
  };
  // The focus query is a server call under Wine: fewer messages for it.
  Variant variants[] = {{"plain window", CreatePlainWindow(), 200000, 0, {}},
                        {"bare subclass (baseline)", CreatePlainWindow(), 200000, 0, {}},
                        {"engine, message passed on", CreatePlainWindow(), 200000, 0, {}},
                        {"bare subclass + focus query", CreatePlainWindow(), 5000, 0, {}}};
  SetWindowLongPtrW(variants[1].window, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(&BareSubclassProc));
  SetWindowLongPtrW(variants[3].window, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(&FocusQueryingSubclassProc));

  EngineLibrary engine;
  if (engine.setForWindow == nullptr) {
    fprintf(stderr, "cannot load %ls\n", EnginePath().c_str());
    return 1;
  }
  const HookParams params = MakeHookParams(
      variants[2].window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30, 10));
  if (engine.setForWindow(&params) == 0) {
    fprintf(stderr, "SetForWindow failed\n");
    return 1;
  }

  // Rounds interleave the variants so that drift touches each alike.
  for (int round = 0; round < kRounds; ++round) {
    for (Variant& variant : variants) {
      const double rate = RateOf(variant.window, variant.messagesPerRound);
      variant.rates.push_back(rate);
      variant.best = std::max(variant.best, rate);
    }
  }
  engine.unsetForWindow();

  const double baseline = variants[1].best;
  printf("engine window procedure: messages per second, best of %d rounds\n", kRounds);
  for (const Variant& variant : variants) {
    printf("  %-30s %12.0f   ratio to baseline %.3f\n", variant.name, variant.best,
           variant.best / baseline);
  }
  char line[64];
  snprintf(line, sizeof line, "bare subclass %.0f messages/s",
           bench::SpreadOf(variants[1].rates).median);
  bench::ReportGoal("engine_pass_on_rate_over_bare_subclass",
                    bench::SpreadOf(bench::Ratios(variants[2].rates, variants[1].rates)), line,
                    0.95, false);
  return bench::ExitCode();
}
