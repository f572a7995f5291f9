// Opening the editor on a settings file of many items against a bare list
// view filled from the same file, and saving it again against writing the
// same bytes raw; rounds interleaved, ratios of each pair.
//   editor_settings_list_benchmark [items...]   (default 10000 100000)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "SettingsBench_win.h"

namespace {

using namespace settingsbench;

const wchar_t kRawCopy[] = L"C:\\program files\\Trundle\\raw.bin";

struct Goal {
  int items;
  double atMost;
};
const Goal kGoals[] = {{10000, 1.3}, {100000, 1.5}};

double GoalFor(int items) {
  for (const Goal& goal : kGoals) {
    if (goal.items == items) return goal.atMost;
  }
  return 1.3;
}

int RoundsFor(int items) { return Rounds(items > 50000 ? 5 : 9); }

// One size; false when a round went wrong.
bool Measure(int items) {
  const std::string bytes = SettingsBytes(items, true);
  const int expectedRows = items + 1;
  std::vector<double> open, bare, save, rawWrite;
  for (int round = 0; round < RoundsFor(items); ++round) {
    if (!WriteRaw(kSettings, bytes)) {
      std::printf("cannot write %ls\n", kSettings);
      return false;
    }
    // Alternate which side goes first.
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == (round % 2 == 0)) {
        double t0 = Now();
        BareListView list(kSettings);
        double t1 = Now();
        if (list.Rows() != expectedRows) {
          std::printf("bare list view: %d rows of %d\n", list.Rows(), expectedRows);
          return false;
        }
        bare.push_back(t1 - t0);
      } else {
        double t0 = Now();
        OpenEditor editor;
        double t1 = Now();
        if (!editor.Opened() || editor.Rows() != expectedRows) {
          std::printf("editor: %d rows of %d\n", editor.Rows(), expectedRows);
          return false;
        }
        open.push_back(t1 - t0);
        t0 = Now();
        editor.View()->SaveList();
        t1 = Now();
        save.push_back(t1 - t0);
      }
    }
    double t0 = Now();
    WriteRaw(kRawCopy, bytes);
    ::MoveFileExW(kRawCopy, kSettings, MOVEFILE_REPLACE_EXISTING);
    rawWrite.push_back(Now() - t0);
  }

  const bench::Spread openMs = bench::SpreadOf(open), bareMs = bench::SpreadOf(bare);
  const bench::Spread saveMs = bench::SpreadOf(save), rawMs = bench::SpreadOf(rawWrite);
  const bench::Spread saveRatio = bench::SpreadOf(bench::Ratios(save, rawWrite));
  std::printf(
      "%d items: editor open %.1f ms, bare list view %.1f ms; save %.1f ms, raw write %.1f ms "
      "(%.2fx)\n",
      items, openMs.median * 1e3, bareMs.median * 1e3, saveMs.median * 1e3, rawMs.median * 1e3,
      saveRatio.median);
  char name[80], baseline[80];
  std::snprintf(name, sizeof name, "editor open of %d rules / bare list view", items);
  std::snprintf(baseline, sizeof baseline, "bare list view filled from the same file %.1f ms",
                bareMs.median * 1e3);
  bench::ReportGoal(name, bench::SpreadOf(bench::Ratios(open, bare)), baseline, GoalFor(items));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareFolder();
  for (int items : Sizes(argc, argv, {10000, 100000})) {
    if (!Measure(items)) return 2;
  }
  ::DeleteFileW(kSettings);
  return bench::ExitCode();
}
