// The cost of one rotation and one touch translation with a port that only
// counts, against a baseline of the port calls alone (a clock read and two
// posts), measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ItemRecord.h"
#include "NavContract.h"
#include "RatioReporter.h"
#include "RotationTranslator.h"
#include "TouchTranslator.h"

namespace {

class CountingPort final : public EnginePort {
 public:
  bool Post(WindowHandle, uint32_t, uintptr_t, intptr_t) override {
    ++posts;
    return true;
  }
  uint32_t Clock() override { return now += 101; }  // every event passes a 100 ms gate
  WindowHandle Focus() override { return 0; }
  bool IsWindow(WindowHandle) override { return true; }
  uint32_t now = 0;
  uint64_t posts = 0;
};

void BM_PortCallsBaseline(benchmark::State& run) {
  CountingPort port;
  EnginePort* seam = &port;
  benchmark::DoNotOptimize(seam);  // calls through the seam, as the translators make them
  for (auto _ : run) {
    const uint32_t now = seam->Clock();
    seam->Post(0x1000, 0x115, now & 1, 0);
    seam->Post(0x1000, 0x115, 8, 0);
    benchmark::DoNotOptimize(port);
  }
  benchmark::DoNotOptimize(port.posts);
}
BENCHMARK(BM_PortCallsBaseline);

void BM_HandleRotation(benchmark::State& run) {
  EngineState state{};
  state.rotationAction = static_cast<uint32_t>(RotationAction::LineVertical);
  state.minRepeatMs = 100;
  CountingPort port;
  uintptr_t wParam = kNavClockwise;
  for (auto _ : run) {
    HandleRotation(state, port, 0x1000, wParam);
    wParam ^= 0x100;  // alternate directions
    benchmark::DoNotOptimize(state);
  }
  benchmark::DoNotOptimize(port.posts);
}
BENCHMARK(BM_HandleRotation);

void BM_HandleTouch(benchmark::State& run) {
  EngineState state{};
  state.touchMode = static_cast<uint32_t>(TouchMode::AlwaysOn);
  state.touchActive = 1;
  state.repeatTicks = 3;
  CountingPort port;
  uintptr_t phase = 0;
  for (auto _ : run) {
    HandleTouch(state, port, 0x1000, phase, NavTouchLParam(25));
    phase ^= 1;  // press, release
    benchmark::DoNotOptimize(state);
  }
  benchmark::DoNotOptimize(port.posts);
}
BENCHMARK(BM_HandleTouch);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseline = reporter.times["BM_PortCallsBaseline"];
  if (baseline > 0) {
    for (const char* name : {"BM_HandleRotation", "BM_HandleTouch"}) {
      printf("%s / port calls alone: %.2f\n", name, reporter.times[name] / baseline);
    }
  }
  benchmark::Shutdown();
  return 0;
}
