// The file list filling and sorting a folder of 10,000 files, against Wine's
// own file-open dialog (GetOpenFileNameW) opening the same folder, measured
// in the same run and printed as ratios.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "FileOpenDlg_win.h"

namespace {

constexpr wchar_t kFolder[] = L"C:\\fobench\\";
constexpr int kFiles = 10000;
constexpr int kRounds = 3;

double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Sorts its own copy, so the caller's rounds keep their order. The vector must not be empty; three
// rounds give the element at index 1.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void PrepareFolder() {
  CreateDirectoryW(kFolder, nullptr);
  std::wstring last = std::wstring(kFolder) + L"file" + std::to_wstring(kFiles - 1) + L".dss";
  // Files are made in ascending order, so the last one being there means an earlier run made the
  // others. After a change to the sizes or dates below, delete the folder, or the old files are
  // measured.
  if (GetFileAttributesW(last.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  for (int i = 0; i < kFiles; ++i) {
    // Names, sizes and dates in three different orders.
    std::wstring path = std::wstring(kFolder) + L"file" + std::to_wstring(i) + L".dss";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER size;
    // 7919 has no factor in common with 100000, so no two files have the same size: file1 has 7919
    // bytes, and file13 has 102947 - 100000 = 2947.
    size.QuadPart = (i * 7919) % 100000;
    SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    ULARGE_INTEGER when;
    // File times count 100-nanosecond steps, so 10000000 * 3600 is one hour. Each file gets an
    // hour of its own, such as 4729 for file1. The int product would overflow from i = 20506 on,
    // which limits kFiles.
    when.QuadPart =
        130000000000000000ULL + static_cast<ULONGLONG>((i * 104729) % kFiles) * 10000000ULL * 3600;
    FILETIME ft = {when.LowPart, when.HighPart};
    SetFileTime(file, nullptr, nullptr, &ft);
    CloseHandle(file);
  }
}

// Fills and sorts inside the shown dialog, then ends it.
class BenchDialog : public CFileOpenDlg {
 public:
  std::vector<double> fill;
  std::vector<double> sort[6];
  int rows = 0;

 protected:
  static constexpr UINT kMeasure = WM_APP + 1;

  BOOL OnInitDialog() override {
    BOOL result = CFileOpenDlg::OnInitDialog();
    // Posted, not called, so that measuring starts from the message loop after OnInitDialog has
    // returned.
    PostMessage(kMeasure);
    return result;
  }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != kMeasure) return CFileOpenDlg::WindowProc(msg, wParam, lParam);
    static const SortKey kKeys[] = {{SortColumn::Name, false}, {SortColumn::Name, true},
                                    {SortColumn::Size, false}, {SortColumn::Size, true},
                                    {SortColumn::Date, false}, {SortColumn::Date, true}};
    for (int round = 0; round < kRounds; ++round) {
      m_fileList.SetKey(kInitialSortKey);
      double t0 = Now();
      m_fileList.Fill(kFolder, L"*");
      m_fileList.UpdateWindow();  // the first screen of rows, with their icons
      fill.push_back(Now() - t0);
      rows = m_fileList.GetItemCount();
      for (int k = 0; k < 6; ++k) {
        double t1 = Now();
        m_fileList.SetKey(kKeys[k]);
        m_fileList.UpdateWindow();
        sort[k].push_back(Now() - t1);
      }
    }
    EndDialog(IDCANCEL);
    return 0;
  }
};

// Shared between the hook, which sets it, and PlatformDialogOpen, which clears it before each
// call; 0 means that the dialog has not reported itself ready.
double openedAt = 0;

UINT_PTR CALLBACK CloseWhenShown(HWND hook, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CDN_INITDONE) {
    openedAt = Now();
    // With an Explorer-style dialog the hook receives a child window, so the cancel goes to its
    // parent. It is posted so that the dialog can finish this notification first.
    PostMessageW(GetParent(hook), WM_COMMAND, IDCANCEL, 0);
  }
  return 0;
}

double PlatformDialogOpen() {
  // Has to start as an empty string, because the dialog reads it as the initial file name.
  wchar_t file[MAX_PATH] = {};
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrFilter = L"All files\0*\0";
  ofn.lpstrInitialDir = kFolder;
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
  ofn.lpfnHook = CloseWhenShown;
  double t0 = Now();
  openedAt = 0;
  GetOpenFileNameW(&ofn);
  // Stops at the ready notification, so closing is not counted. If the notification never came,
  // the whole call is taken.
  return (openedAt > 0 ? openedAt : Now()) - t0;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  PrepareFolder();

  std::vector<double> platform;
  for (int round = 0; round < kRounds; ++round) platform.push_back(PlatformDialogOpen());
  BenchDialog dialog;
  dialog.DoModal();

  double baseline = Median(platform);
  double fill = Median(dialog.fill);
  std::printf("folder of %d files (%d rows listed), medians of %d rounds\n", kFiles, dialog.rows,
              kRounds);
  std::printf("GetOpenFileNameW opening the folder (baseline): %9.1f ms\n", baseline);
  std::printf("Fill and first paint (with icons)             : %9.1f ms  ratio %.2f\n", fill,
              fill / baseline);
  static const char* kNames[] = {"Name asc",  "Name desc", "Size asc",
                                 "Size desc", "Date asc",  "Date desc"};
  for (int k = 0; k < 6; ++k) {
    double s = Median(dialog.sort[k]);
    std::printf("Sort by %-9s and repaint                : %9.1f ms  ratio %.3f\n", kNames[k], s,
                s / baseline);
  }
  return 0;
}
