// What the editor's benchmarks share: settings files of many items, the
// editor opened in this process as the program opens it, and the baseline
// of a bare virtual list view reading the same file.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "DocTemplate_win.h"
#include "FileBytes_win.h"
#include "FrameWnd_win.h"
#include "ItemRecord.h"
#include "ItemRowText.h"
#include "MainFrame_win.h"
#include "TrundleNames.h"
#include "TrundlePaths_win.h"
#include "TrundleSettingsDoc_win.h"
#include "TrundleSettingsView_win.h"
#include "UserFiles.h"
#include "WinApp_win.h"

namespace settingsbench {

inline constexpr const wchar_t* kFolder = kInstallFolderOnC;
// The editor runs in this program: its settings file is this user's.
inline const std::wstring& SettingsPath() {
  static const std::wstring path = [] {
    const std::u16string settings = ThisProgramPaths().settingsFile();
    return std::wstring(settings.begin(), settings.end());
  }();
  return path;
}
inline const wchar_t* const kSettings = SettingsPath().c_str();

inline double Now() {
  LARGE_INTEGER f, c;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// The item counts to measure: the program's arguments, or the defaults.
inline std::vector<int> Sizes(int argc, char** argv, std::vector<int> defaults) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  return sizes.empty() ? defaults : sizes;
}

// Rounds per size: TRUNDLE_BENCH_ROUNDS when set, else the benchmark's own.
inline int Rounds(int own) {
  const char* set = std::getenv("TRUNDLE_BENCH_ROUNDS");
  int rounds = set ? std::atoi(set) : 0;
  return rounds > 0 ? rounds : own;
}

// items distinct rules, then the catch-all when withCatchAll.
inline std::string SettingsBytes(int items, bool withCatchAll) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(items + 1) * kItemRecordSize);
  for (int i = 0; i < items; ++i) {
    ItemRecord r = MakeDefaultRecord();
    std::u16string name = u"process";
    for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
    SetPatternText(r.processPattern, name);
    SetPatternText(r.windowPattern, u"Inbox");
    r.rotationAction = static_cast<uint32_t>(i % 6);
    r.touchMode = static_cast<uint16_t>(i % 3);
    bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  }
  if (withCatchAll) {
    ItemRecord last = MakeDefaultRecord();
    bytes.append(reinterpret_cast<const char*>(&last), sizeof last);
  }
  return bytes;
}

// Each round runs both sides, the first one first in even rounds and the
// other first in odd ones, so that a drift within a round falls on both
// alike; false as soon as a side fails.
template <class First, class Second>
bool InTurn(int round, First&& first, Second&& second) {
  return round % 2 == 0 ? first() && second() : second() && first();
}

// The user's folder for the settings file, and the install folder on drive C
// for the benchmarks' other files.
inline void PrepareFolder() {
  ::CreateDirectoryW(L"C:\\program files", nullptr);
  ::CreateDirectoryW(kFolder, nullptr);
  EnsureUserFiles(PlatformFiles(), ThisProgramPaths());
}

// Handles what the last round left in the queue (a destroyed main frame
// posts WM_QUIT).
inline void DrainMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_QUIT) ::DispatchMessageW(&msg);
  }
}

// The goal line of one size: what was measured against the baseline
// measured beside it, round by round, each named with its text (a %d for the
// items, a %.1f for the baseline's median in milliseconds).
inline void ReportSizeGoal(const char* nameText, int items, const std::vector<double>& measured,
                           const char* baselineText, const std::vector<double>& baseline,
                           double atMost) {
  char name[80], baselineLine[80];
  std::snprintf(name, sizeof name, nameText, items);
  std::snprintf(baselineLine, sizeof baselineLine, baselineText,
                bench::SpreadOf(baseline).median * 1e3);
  bench::ReportGoal(name, bench::Ratios(measured, baseline), baselineLine, atMost);
}

class BenchApp : public CWinApp {};

// The editor as the program opens it: the document template makes the
// frame and the view, whose initial update loads the settings file; then
// the frame is shown.
class OpenEditor {
 public:
  OpenEditor() {
    m_app.AddDocTemplate(
        CSingleDocTemplate::Make<CTrundleSettingsDoc, CMainFrame, CTrundleSettingsView>(128));
    // Shown and painted, as the program's start shows it.

    m_opened = m_app.OnFileNew();
    if (CFrameWnd* frame = Frame()) {
      frame->ShowWindow(SW_SHOW);
      frame->UpdateWindow();
    }
  }
  ~OpenEditor() {
    if (CFrameWnd* frame = Frame()) frame->DestroyWindow();
    DrainMessages();
  }
  bool Opened() const { return m_opened && Frame() && View(); }
  CFrameWnd* Frame() const { return static_cast<CFrameWnd*>(m_app.m_pMainWnd); }
  CTrundleSettingsView* View() const {
    return Frame() ? static_cast<CTrundleSettingsView*>(Frame()->GetActiveView()) : nullptr;
  }
  int Rows() const { return View() ? View()->GetListCtrl().GetItemCount() : -1; }

 private:
  BenchApp m_app;
  bool m_opened = false;
};

// Opens the editor, timed into times; null, saying so under what, unless it
// shows expectedRows rows.
inline std::unique_ptr<OpenEditor> TimedOpen(int expectedRows, const char* what,
                                             std::vector<double>* times) {
  double t0 = Now();
  auto editor = std::make_unique<OpenEditor>();
  double t1 = Now();
  if (!editor->Opened() || editor->Rows() != expectedRows) {
    std::printf("%s: %d rows of %d\n", what, editor->Rows(), expectedRows);
    return nullptr;
  }
  times->push_back(t1 - t0);
  return editor;
}

// Measures each size of the program's arguments (or the defaults) with
// the editor's settings path in place, and removes the settings file after;
// the benchmark's exit code.
template <class Measure>
int MeasureEachSize(int argc, char** argv, Measure&& measure) {
  PrepareFolder();
  for (int items : Sizes(argc, argv, {10000, 100000})) {
    if (!measure(items)) return 2;
  }
  ::DeleteFileW(kSettings);
  return bench::ExitCode();
}

// The baseline: a top-level window holding a virtual report list view of one
// column. It reads the file whole, sets the count, and is shown and painted;
// the rows it paints get the editor's row text when the list asks for them.
class BareListView {
 public:
  explicit BareListView(const wchar_t* path) {
    static ATOM atom = [] {
      INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
      ::InitCommonControlsEx(&controls);
      WNDCLASSW wc = {};
      wc.lpfnWndProc = HostProc;
      wc.hInstance = ::GetModuleHandleW(nullptr);
      wc.lpszClassName = L"BareListHost";
      return ::RegisterClassW(&wc);
    }();
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    m_host = ::CreateWindowExW(0, MAKEINTATOM(atom), L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, 480, 640, nullptr, nullptr, instance, nullptr);
    ::SetWindowLongPtrW(m_host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_list = ::CreateWindowExW(0, WC_LISTVIEWW, L"",
                               WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                                   LVS_NOCOLUMNHEADER | LVS_OWNERDATA,
                               0, 0, 480, 640, m_host, nullptr, instance, nullptr);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 480;
    ::SendMessageW(m_list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));

    HANDLE file =
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      LARGE_INTEGER size = {};
      ::GetFileSizeEx(file, &size);
      m_records.resize(static_cast<size_t>(size.QuadPart) / kItemRecordSize);
      DWORD got = 0;
      ::ReadFile(file, m_records.data(), static_cast<DWORD>(m_records.size() * kItemRecordSize),
                 &got, nullptr);
      ::CloseHandle(file);
    }

    ::SendMessageW(m_list, LVM_SETITEMCOUNT, m_records.size(), 0);
    ::ShowWindow(m_host, SW_SHOW);
    ::UpdateWindow(m_host);
  }
  ~BareListView() {
    ::DestroyWindow(m_host);
    DrainMessages();
  }
  int Rows() const { return static_cast<int>(::SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0)); }

 private:
  static LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<BareListView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (msg == WM_NOTIFY && self &&
        reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(LVN_GETDISPINFOW)) {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
      if ((item.mask & LVIF_TEXT) && item.iItem >= 0 &&
          static_cast<size_t>(item.iItem) < self->m_records.size() && item.cchTextMax > 0) {
        std::u16string text = ItemRowText(self->m_records[static_cast<size_t>(item.iItem)]);
        size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
        std::copy_n(text.data(), length, item.pszText);
        item.pszText[length] = L'\0';
      }
      return 0;
    }
    return ::DefWindowProcW(window, msg, wParam, lParam);
  }

  HWND m_host = nullptr;
  HWND m_list = nullptr;
  std::vector<ItemRecord> m_records;
};

}  // namespace settingsbench
