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
  if (!WriteFileBytes(kImportFile, bytes)) {
    std::printf("cannot write %ls\n", kImportFile);
    return false;
  }
  const std::u16string importPath(kImportFile, kImportFile + wcslen(kImportFile));
  std::vector<double> open, import;
  auto opening = [&] {
    return WriteFileBytes(kSettings, bytes) && TimedOpen(expectedRows, "open", &open);
  };
  auto importing = [&] {
    if (!WriteFileBytes(kSettings, std::string())) return false;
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
    return true;
  };
  for (int round = 0; round < RoundsFor(items); ++round) {
    if (!InTurn(round, opening, importing)) return false;
  }
  const bench::Spread openMs = bench::SpreadOf(open), importMs = bench::SpreadOf(import);
  std::printf("%d items: import %.1f ms, open %.1f ms\n", items, importMs.median * 1e3,
              openMs.median * 1e3);
  ReportSizeGoal("import of %d rules / open of the same file", items, import,
                 "editor open of the same file %.1f ms", open, kGoal);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = MeasureEachSize(argc, argv, Measure);
  ::DeleteFileW(kImportFile);
  return code;
}
