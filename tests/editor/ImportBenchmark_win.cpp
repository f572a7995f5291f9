// File > Import of a settings file of many items into an editor holding the
// default row alone, against opening the editor on the same file; rounds
// interleaved, ratios of each pair.
//   editor_import_benchmark [items...]   (default 10000 100000)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "SettingsBench_win.h"

namespace {

using namespace settingsbench;

const wchar_t kImportFile[] = L"C:\\program files\\Trundle\\import.dss";
constexpr double kGoal = 3.0;

int RoundsFor(int items) { return Rounds(items > 50000 ? 3 : 7); }

// One size; false when a round went wrong.
bool Measure(int items) {
  const std::string bytes = SettingsBytes(items, true);
  const int expectedRows = items + 1;
  if (!WriteRaw(kImportFile, bytes)) {
    std::printf("cannot write %ls\n", kImportFile);
    return false;
  }
  const std::u16string importPath(kImportFile, kImportFile + wcslen(kImportFile));
  std::vector<double> open, import;
  for (int round = 0; round < RoundsFor(items); ++round) {
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == (round % 2 == 0)) {
        if (!WriteRaw(kSettings, bytes)) return false;
        double t0 = Now();
        OpenEditor editor;
        double t1 = Now();
        if (!editor.Opened() || editor.Rows() != expectedRows) {
          std::printf("open: %d rows of %d\n", editor.Rows(), expectedRows);
          return false;
        }
        open.push_back(t1 - t0);
      } else {
        if (!WriteRaw(kSettings, std::string())) return false;
        OpenEditor editor;
        if (!editor.Opened() || editor.Rows() != 1) return false;
        double t0 = Now();
        editor.View()->ImportItemsFrom(importPath);
        double t1 = Now();
        if (editor.Rows() != expectedRows) {
          std::printf("import: %d rows of %d\n", editor.Rows(), expectedRows);
          return false;
        }
        import.push_back(t1 - t0);
      }
    }
  }
  const bench::Spread openMs = bench::SpreadOf(open), importMs = bench::SpreadOf(import);
  std::printf("%d items: import %.1f ms, open %.1f ms\n", items, importMs.median * 1e3,
              openMs.median * 1e3);
  char name[80], baseline[80];
  std::snprintf(name, sizeof name, "import of %d rules / open of the same file", items);
  std::snprintf(baseline, sizeof baseline, "editor open of the same file %.1f ms",
                openMs.median * 1e3);
  bench::ReportGoal(name, bench::SpreadOf(bench::Ratios(import, open)), baseline, kGoal);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareFolder();
  for (int items : Sizes(argc, argv, {10000, 100000})) {
    if (!Measure(items)) return 2;
  }
  ::DeleteFileW(kSettings);
  ::DeleteFileW(kImportFile);
  return bench::ExitCode();
}
