// The cost of one rotation and one touch translation with a port that only
// counts.
#include <benchmark/benchmark.h>

#include "ItemRecord.h"
#include "RotationTranslator.h"
#include "TouchTranslator.h"

namespace {

class CountingPort final : public EnginePort {
 public:
  bool Post(WindowHandle, uint32_t, uintptr_t, intptr_t) override {
    ++posts;
    return true;
  }
  uint32_t Clock() override { return now += 37; }
  WindowHandle Focus() override { return 0; }
  bool IsWindow(WindowHandle) override { return true; }
  uint32_t now = 0;
  uint64_t posts = 0;
};

void BM_HandleRotation(benchmark::State& run) {
  EngineState state{};
  state.rotationAction = static_cast<uint32_t>(RotationAction::LineVertical);
  state.minRepeatMs = 100;
  CountingPort port;
  uintptr_t wParam = 0x800;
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
    HandleTouch(state, port, 0x1000, phase, 25 << 16);
    phase ^= 1;  // press, release
    benchmark::DoNotOptimize(state);
  }
  benchmark::DoNotOptimize(port.posts);
}
BENCHMARK(BM_HandleTouch);

}  // namespace

BENCHMARK_MAIN();
