// The exclusion list's memory and matching speed at several line lengths.
// Memory: the heap the loaded list holds once loading has settled, against
// the file's size, with the list as separate strings (each new line put at
// the front of a deque) measured beside it. Speed: a full IsExcluded scan
// against a plain scan of the same patterns held as a vector of strings,
// in interleaved rounds.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "Configuration.h"
#include "MemoryFiles.h"
#include "TextCase.h"
#include "TextFile.h"

namespace {

constexpr std::u16string_view kPath = u"\\agent\\no_process.txt";
// No pattern occurs in it, so every scan visits the whole list.
constexpr std::u16string_view kBaseName = u"trundle-target.exe";

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// UTF-8 lines of `length` characters each and a newline, about `bytes` in
// all. Every pattern ends in a letter that the base name lacks; the others
// are drawn from all letters, so that first and last characters often meet.
std::string ExclusionFile(size_t length, size_t bytes) {
  std::string text;
  text.reserve(bytes + length + 1);
  uint32_t lcg = 12345;
  while (text.size() < bytes) {
    for (size_t i = 0; i + 1 < length; ++i) {
      lcg = lcg * 1103515245u + 12345u;
      text += static_cast<char>('A' + (lcg >> 16) % 26);
    }
    text += 'Z';
    text += '\n';
  }
  return text;
}

// What loading kept before the list became one buffer.
std::deque<std::u16string> LoadAsStrings(MemoryFiles& files) {
  std::deque<std::u16string> list;
  const std::optional<std::u16string> text = ReadTextFile(files, kPath);
  ForEachLinePiece(*text, kFieldUnits, [&](std::u16string_view line) {
    if (line.size() < 2 || line.front() == u'#') return;
    if (line.back() == u'\n') line.remove_suffix(1);
    list.push_front(ToLower(line));
  });
  return list;
}

template <typename Run>
double Seconds(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

volatile bool sink;

// Memory goal for one file: settled heap of the list / file size.
void MeasureMemory(const char* name, size_t length, size_t bytes, bool withStrings) {
  MemoryFiles files;
  files.files[std::u16string(kPath)] = ExclusionFile(length, bytes);
  const double fileBytes = static_cast<double>(files.files[std::u16string(kPath)].size());
  std::vector<double> held;
  std::vector<double> heldAsStrings;
  for (int round = 0; round < 3; ++round) {
    size_t before = HeapInUse();
    {
      Configuration config;
      LoadExclusions(config, files, kPath);
      held.push_back(static_cast<double>(HeapInUse() - before) / fileBytes);
    }
    if (!withStrings) continue;
    before = HeapInUse();
    const std::deque<std::u16string> strings = LoadAsStrings(files);
    heldAsStrings.push_back(static_cast<double>(HeapInUse() - before) / fileBytes);
  }
  char baseline[96];
  if (withStrings) {
    std::snprintf(baseline, sizeof baseline, "file size (separate strings: %.3g)",
                  bench::SpreadOf(heldAsStrings).median);
  } else {
    std::snprintf(baseline, sizeof baseline, "file size");
  }
  bench::ReportGoal(name, bench::SpreadOf(held), baseline, 3.0);
}

// Speed goal for one file: full IsExcluded scan / vector-of-strings scan.
void MeasureMatching(const char* name, size_t length, size_t bytes) {
  MemoryFiles files;
  files.files[std::u16string(kPath)] = ExclusionFile(length, bytes);
  Configuration config;
  LoadExclusions(config, files, kPath);
  const std::vector<std::u16string> strings(config.exclusions.begin(), config.exclusions.end());
  // Scans per sample, so that a sample takes a few milliseconds.
  const size_t repeat = 1 + 20'000'000 / (strings.size() * (length < 8 ? 8 : 1) + 1);
  const auto scanList = [&] {
    for (size_t i = 0; i < repeat; ++i) sink = IsExcluded(config.exclusions, kBaseName);
  };
  const auto scanPlain = [&] {
    for (size_t i = 0; i < repeat; ++i) {
      bool found = false;
      for (const std::u16string& pattern : strings) {
        if (PatternOccursIn(kBaseName, pattern)) {
          found = true;
          break;
        }
      }
      sink = found;
    }
  };
  std::vector<double> list;
  std::vector<double> plain;
  for (int round = 0; round < 21; ++round) {
    // Alternate which goes first.
    if (round % 2) {
      list.push_back(Seconds(scanList));
      plain.push_back(Seconds(scanPlain));
    } else {
      plain.push_back(Seconds(scanPlain));
      list.push_back(Seconds(scanList));
    }
  }
  char baseline[96];
  std::snprintf(baseline, sizeof baseline, "scan of %zu separate strings (%.3g ms)", strings.size(),
                bench::SpreadOf(plain).median * 1e3 / static_cast<double>(repeat));
  bench::ReportGoal(name, bench::SpreadOf(bench::Ratios(list, plain)), baseline, 1.0);
}

}  // namespace

int main() {
  constexpr size_t kMB = 1 << 20;
  const struct {
    size_t length;  // characters per line, without the newline
    const char* memory;
    const char* matching;
  } lengths[] = {
      {1, "exclusions_memory_1_char_lines_x_file", "exclusions_match_1_char_lines_ratio"},
      {2, "exclusions_memory_2_char_lines_x_file", "exclusions_match_2_char_lines_ratio"},
      {8, "exclusions_memory_8_char_lines_x_file", "exclusions_match_8_char_lines_ratio"},
      {40, "exclusions_memory_40_char_lines_x_file", "exclusions_match_40_char_lines_ratio"},
      {258, "exclusions_memory_258_char_lines_x_file", "exclusions_match_258_char_lines_ratio"},
      {1000, "exclusions_memory_1000_char_lines_x_file", "exclusions_match_1000_char_lines_ratio"},
  };
  for (const auto& l : lengths) MeasureMemory(l.memory, l.length, 8 * kMB, true);
  MeasureMemory("exclusions_memory_50MB_of_1_char_lines_x_file", 1, 50 * kMB, false);
  for (const auto& l : lengths) MeasureMatching(l.matching, l.length, 8 * kMB);
  return bench::ExitCode();
}
