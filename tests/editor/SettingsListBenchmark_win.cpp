// Opening the editor on a settings file of many items against a bare virtual
// list view reading the same file, and saving it again against writing the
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
const Goal kGoals[] = {{10000, 1.2}, {100000, 1.2}};

double GoalFor(int items) {
  for (const Goal& goal : kGoals) {
    if (goal.items == items) return goal.atMost;
  }
  return 1.2;
}

// Fewer rounds for the slow sizes: 100000 items ask for 5, while 10000 and also exactly 50000 ask
// for 9.
int RoundsFor(int items) { return Rounds(items > 50000 ? 5 : 9); }

// One size; false when a round went wrong.
bool Measure(int items) {
  const std::string bytes = SettingsBytes(items, true);
  const int expectedRows = items + 1;
  std::vector<double> open, bare, save, rawWrite;
  auto bareList = [&] {
    double t0 = Now();
    BareListView list(kSettings);
    double t1 = Now();
    if (list.Rows() != expectedRows) {
      std::printf("bare list view: %d rows of %d\n", list.Rows(), expectedRows);
      return false;
    }
    bare.push_back(t1 - t0);
    return true;
  };
  auto editorOpenAndSave = [&] {
    std::unique_ptr<OpenEditor> editor = TimedOpen(expectedRows, "editor", &open);
    if (!editor) return false;
    double t0 = Now();
    editor->View()->SaveList();
    double t1 = Now();
    save.push_back(t1 - t0);
    return true;
  };
  for (int round = 0; round < RoundsFor(items); ++round) {
    if (!WriteFileBytes(kSettings, bytes)) {
      std::printf("cannot write %ls\n", kSettings);
      return false;
    }
    if (!InTurn(round, bareList, editorOpenAndSave)) return false;
    double t0 = Now();
    WriteFileBytes(kRawCopy, bytes);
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
  ReportSizeGoal("editor open of %d rules / bare list view", items, open,
                 "bare virtual list view reading the same file %.1f ms", bare, GoalFor(items));
  return true;
}

}  // namespace

int main(int argc, char** argv) { return MeasureEachSize(argc, argv, Measure); }
