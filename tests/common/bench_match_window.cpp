// MatchWindow over 1,000 items with long patterns, against a plain scan of the
// items' pattern bytes measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "Configuration.h"
#include "RatioReporter.h"
#include "RecordBytes.h"

namespace {

constexpr size_t kItems = 1000;

struct Scenario {
  const char* name;
  Configuration config;
  std::u16string exePath;
  std::u16string title;
};

std::u16string Numbered(char16_t fill, size_t length, size_t number) {
  std::u16string text(length, fill);
  for (size_t i = 0; i < 4; ++i, number /= 10) text[length - 1 - i] = u'0' + number % 10;
  return text;
}

// Long process patterns that never occur in the base name: each fails at once
// but its field is read to its terminator.
Scenario ProcessPatterns() {
  Scenario s{
      "process_patterns", {}, u"\\Program Files\\Some Vendor\\ApplicationName.exe", u"Title"};
  for (size_t i = 0; i < kItems; ++i) {
    s.config.items.push_back(Item(Numbered(u'p', 240, i), Numbered(u'w', 240, i)));
  }
  s.config.items.push_back(MakeDefaultRecord());
  return s;
}

// Window patterns that share a long prefix with the title and differ at the end.
Scenario WindowPatterns() {
  Scenario s{"window_patterns", {}, u"\\Windows\\tmail.exe", std::u16string(259, u'a')};
  for (size_t i = 0; i < kItems; ++i) s.config.items.push_back(Item(u"", Numbered(u'a', 250, i)));
  s.config.items.push_back(MakeDefaultRecord());
  return s;
}

// Process patterns that almost fit a long base name, with a few exclusions.
Scenario LongBaseName() {
  Scenario s{"long_base_name", {}, u"\\" + std::u16string(250, u'x') + u".exe", u"Title"};
  for (size_t i = 0; i < kItems; ++i) s.config.items.push_back(Item(Numbered(u'x', 200, i), u""));
  s.config.items.push_back(MakeDefaultRecord());
  s.config.exclusions = {u"tmail", u"calc", u"manila"};
  return s;
}

Scenario& Get(int index) {
  static Scenario scenarios[] = {ProcessPatterns(), WindowPatterns(), LongBaseName()};
  return scenarios[index];
}

void BM_MatchWindow(benchmark::State& state) {
  const Scenario& s = Get(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    WindowMatch result = MatchWindow(s.config, s.exePath, s.title);
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel(s.name);
}

// Every unit of both pattern fields of every item, read once.
void BM_PlainScan(benchmark::State& state) {
  const Scenario& s = Get(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    unsigned sum = 0;
    for (const ItemRecord& item : s.config.items) {
      for (char16_t c : item.processPattern) sum += c;
      for (char16_t c : item.windowPattern) sum += c;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(s.name);
}

BENCHMARK(BM_MatchWindow)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScan)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf(
      "\nMatchWindow over %zu items, time per call and ratio to a plain scan of the same "
      "pattern bytes:\n",
      kItems);
  for (int i = 0; i < 3; ++i) {
    const std::string arg = "/" + std::to_string(i);
    const auto match = reporter.times.find("BM_MatchWindow" + arg);
    const auto scan = reporter.times.find("BM_PlainScan" + arg);
    if (match == reporter.times.end() || scan == reporter.times.end()) continue;
    std::printf("  %-18s %10.2f us  scan %8.2f us  ratio %6.2f\n", Get(i).name, match->second,
                scan->second, match->second / scan->second);
  }
  benchmark::Shutdown();
  return 0;
}
