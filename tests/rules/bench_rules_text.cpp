// trundlerules dump and load of 10,000 records, each against reading and
// writing the binary settings file of the same records, in interleaved
// rounds in the same run. Files live in the system's temporary folder.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "ItemRecord.h"
#include "RulesTool.h"
#include "SettingsFiles.h"
#include "SettingsSave.h"
#include "TextFile.h"
#include "Utf.h"

#ifdef _WIN32
#include <cstdlib>
#else
#include <unistd.h>
#endif

namespace {

// SampleRecords adds a catch-all behind these, so the files hold 10001 records.
constexpr size_t kRecords = 10000;
constexpr int kRounds = 15;
// What the text may cost beside the bare file, which is read and written in
// one call: dumping reads the file and writes some 250 bytes of text per
// record; loading parses that text with toml++ (most of its time), checks
// every field and saves the file.
constexpr double kDumpGoal = 25;
// A multiple of the binary write time, not a time: with a write of 2 ms, the goal for a load is
// about 70 ms.
constexpr double kLoadGoal = 35;

// Returns a prefix that file names are appended to directly, so it has to end in its own
// separator.
std::u16string TempFolder() {
#ifdef _WIN32
  // The variable may be unset, in which case the current folder serves.
  const char* temp = std::getenv("TEMP");
  std::string folder = temp ? temp : ".";
  return Utf8ToUtf16(folder + "\\");
#else
  // Not a folder but the start of a file name: process 123 gets
  // /tmp/trundle-bench-rules-123-bench.dss. The process id keeps runs at the same time apart.
  return Utf8ToUtf16("/tmp/trundle-bench-rules-" + std::to_string(getpid()) + "-");
#endif
}

// Rules as users keep them: short and long patterns, some non-Latin, keys
// for some, leftovers behind a few shortened patterns.
std::vector<ItemRecord> SampleRecords() {
  std::vector<ItemRecord> records;
  for (size_t i = 0; i < kRecords; ++i) {
    ItemRecord r = MakeDefaultRecord();
    const std::u16string n = Utf8ToUtf16(std::to_string(i));
    SetPatternText(r.processPattern, u"program" + n);
    if (i % 3 == 0) SetPatternText(r.windowPattern, u"Document " + n + u" — Документ — 文書");
    // Has to come after the longer pattern is set, since that order makes the leftovers: over
    // "program10", "prog" and its NUL cover five units and "am10" remains behind them.
    if (i % 10 == 0) SetPatternText(r.processPattern, u"prog");
    // Runs through all six actions, 0 to 5; only the Keypress rules get key codes below.
    r.rotationAction = static_cast<uint32_t>(i % 6);
    if (r.rotationAction == static_cast<uint32_t>(RotationAction::Keypress)) {
      r.cwKeyCode = 0x28;
      r.cwKeyData = 0x01500001;
      r.ccwKeyCode = 0x26;
      r.ccwKeyData = 0x01480001;
    }
    r.minRepeatTime = static_cast<uint32_t>(i % 5) * 10;
    r.touchMode = static_cast<uint16_t>(i % 3);
    r.autoRepeat = 30;
    records.push_back(r);
  }
  // Empty patterns fit every window, so this one goes last.
  records.push_back(MakeDefaultRecord());
  return records;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Runs the work once and returns the elapsed seconds. The steady clock can't be set back, so a
// change of the system time doesn't distort a round.
template <typename Work>
double Timed(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return Seconds(std::chrono::steady_clock::now() - start);
}

// The environment is reused in every round, so both texts are emptied first; otherwise output from
// earlier runs could add to what is written and counted.
int Run(RulesToolEnv& env, std::vector<std::u16string> args) {
  env.out.clear();
  env.err.clear();
  return RunRulesTool(args, env);
}

// Closes explicitly, so that the closing falls within the caller's timed section. Without a writer
// nothing is written.
void WriteAll(FileAccess& files, std::u16string_view path, const std::string& bytes) {
  std::unique_ptr<FileWriter> writer = files.OpenWrite(path);
  if (writer) {
    writer->Write(bytes.data(), bytes.size());
    writer->Close();
  }
}

}  // namespace

int main() {
  FileAccess& files = PlatformFiles();
  const std::u16string folder = TempFolder();
  const std::u16string binary = folder + u"bench.dss";
  const std::u16string binaryOut = folder + u"bench-out.dss";
  const std::u16string text = folder + u"bench.toml";
  const std::u16string loaded = folder + u"bench-loaded.dss";
  const std::vector<ItemRecord> records = SampleRecords();
  // Both the binary read and the dump take this file as their source, so there's nothing to
  // measure without it.
  if (SaveItemFile(files, binary, records) != SaveResult::Saved) {
    std::printf("cannot write %s\n", Utf16ToUtf8(binary).c_str());
    return 1;
  }
  // Every command below names its files, so the default paths stay empty, and there is no signal
  // callback to call.
  RulesToolEnv env{
      files, [](std::u16string_view p) { return std::u16string(p); }, {}, {}, nullptr, {}, {}};

  // Entry i of each list comes from round i, which is what lets a ratio be taken within one round.
  std::vector<double> read, dump, write, load;
  size_t textBytes = 0;
  bool sameBytes = true;
  // All four measurements take turns in each round, so a slow spell of the machine falls on the
  // text and on its binary baseline alike.
  for (int round = 0; round < kRounds; ++round) {
    read.push_back(Timed([&] {
      if (ReadItemFile(files, binary).size() != records.size()) std::printf("short read\n");
    }));
    // Includes writing the text to disk, which also provides the input for the load later in the
    // same round.
    dump.push_back(Timed([&] {
      if (Run(env, {u"dump", binary}) != 0) std::printf("dump failed: %s", env.err.c_str());
      WriteAll(files, text, env.out);
    }));
    // Read here because the load below clears env.out.
    textBytes = env.out.size();
    // Goes to a file of its own, leaving the source untouched for the following rounds.
    write.push_back(Timed([&] { SaveItemFile(files, binaryOut, records); }));
    load.push_back(Timed([&] {
      if (Run(env, {u"load", text, loaded}) != 0) std::printf("load failed: %s", env.err.c_str());
    }));
    // Stays false once any round differs. The comparison stands outside the timed sections.
    sameBytes = sameBytes && ReadFileBytes(files, loaded) == ReadFileBytes(files, binary);
  }
  for (const std::u16string& path : {binary, binaryOut, text, loaded}) files.Remove(path);

  const bench::Spread readTime = bench::SpreadOf(read), dumpTime = bench::SpreadOf(dump);
  const bench::Spread writeTime = bench::SpreadOf(write), loadTime = bench::SpreadOf(load);
  std::printf("%zu records, %zu bytes of text; loaded file the same bytes: %s\n", records.size(),
              textBytes, sameBytes ? "yes" : "NO");
  std::printf("  read binary  %8.2f ms (%.2f..%.2f)   dump %8.2f ms (%.2f..%.2f)\n",
              readTime.median * 1e3, readTime.low * 1e3, readTime.high * 1e3, dumpTime.median * 1e3,
              dumpTime.low * 1e3, dumpTime.high * 1e3);
  std::printf("  write binary %8.2f ms (%.2f..%.2f)   load %8.2f ms (%.2f..%.2f)\n",
              writeTime.median * 1e3, writeTime.low * 1e3, writeTime.high * 1e3,
              loadTime.median * 1e3, loadTime.low * 1e3, loadTime.high * 1e3);
  // Used for both goals in turn, so the first has to be reported before the second text overwrites
  // it.
  char baseline[96];
  std::snprintf(baseline, sizeof baseline, "reading the binary file (%.2f ms)",
                readTime.median * 1e3);
  // The spread is taken over the ratios of the rounds, not from the ratio of two medians.
  bench::ReportGoal("rules_dump_10000_vs_binary_read", bench::SpreadOf(bench::Ratios(dump, read)),
                    baseline, kDumpGoal);
  std::snprintf(baseline, sizeof baseline, "writing the binary file (%.2f ms)",
                writeTime.median * 1e3);
  bench::ReportGoal("rules_load_10000_vs_binary_write", bench::SpreadOf(bench::Ratios(load, write)),
                    baseline, kLoadGoal);
  // A load that gave other bytes fails the benchmark however fast it was.
  if (!sameBytes) return 1;
  return bench::ExitCode();
}
