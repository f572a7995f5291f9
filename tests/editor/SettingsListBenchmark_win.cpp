// Opening a settings file of 10,000 items in the editor's list view and
// saving it again, per item, against reading and writing the same bytes
// raw in the same run.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DocTemplate.h"
#include "FrameWnd.h"
#include "ItemRecord.h"
#include "MainFrame.h"
#include "TrundleSettingsDoc.h"
#include "TrundleSettingsView.h"
#include "WinApp.h"

namespace {

constexpr int kItems = 10000;
constexpr int kRounds = 3;
const wchar_t kFolder[] = L"C:\\program files\\Trundle";
const wchar_t kSettings[] = L"C:\\program files\\Trundle\\settings.dss";
const wchar_t kRawCopy[] = L"C:\\program files\\Trundle\\raw.bin";

double Now() {
  LARGE_INTEGER f, c;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

std::string SettingsBytes() {
  std::string bytes;
  for (int i = 0; i < kItems; ++i) {
    ItemRecord r = MakeDefaultRecord();
    std::u16string name = u"process";
    for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
    SetPatternText(r.processPattern, name);
    SetPatternText(r.windowPattern, u"Inbox");
    r.rotationAction = static_cast<uint32_t>(i % 6);
    bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  }
  ItemRecord last = MakeDefaultRecord();
  bytes.append(reinterpret_cast<const char*>(&last), sizeof last);
  return bytes;
}

bool WriteRaw(const wchar_t* path, const std::string& bytes) {
  HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
  ::CloseHandle(file);
  return ok;
}

size_t ReadRaw(const wchar_t* path) {
  HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::vector<char> record(kItemRecordSize);
  size_t total = 0;
  DWORD got = 0;
  // Record by record, as the editor reads.
  while (::ReadFile(file, record.data(), kItemRecordSize, &got, nullptr) && got == kItemRecordSize) total += got;
  ::CloseHandle(file);
  return total;
}

class BenchApp : public CWinApp {};

}  // namespace

int main() {
  // The editor's settings path is root-relative: on drive C, as installed.
  ::SetCurrentDirectoryW(L"C:\\");
  ::CreateDirectoryW(L"C:\\program files", nullptr);
  ::CreateDirectoryW(kFolder, nullptr);
  std::string bytes = SettingsBytes();
  double open = 1e9, save = 1e9, rawRead = 1e9, rawWrite = 1e9;
  int rows = 0;
  for (int round = 0; round < kRounds; ++round) {
    if (!WriteRaw(kSettings, bytes)) {
      std::printf("cannot write %ls\n", kSettings);
      return 1;
    }
    double t0 = Now();
    size_t read = ReadRaw(kSettings);
    double t1 = Now();
    rawRead = std::min(rawRead, t1 - t0);
    if (read != bytes.size()) return 1;

    BenchApp app;
    app.AddDocTemplate(CSingleDocTemplate::Make<CTrundleSettingsDoc, CMainFrame, CTrundleSettingsView>(128));
    t0 = Now();
    if (!app.OnFileNew()) {
      std::printf("the editor's frame did not open\n");
      return 1;
    }
    t1 = Now();
    open = std::min(open, t1 - t0);
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    auto* view = static_cast<CTrundleSettingsView*>(frame->GetActiveView());
    rows = view->GetListCtrl().GetItemCount();

    t0 = Now();
    view->SaveList();
    t1 = Now();
    save = std::min(save, t1 - t0);
    frame->DestroyWindow();

    t0 = Now();
    WriteRaw(kRawCopy, bytes);
    ::MoveFileExW(kRawCopy, kSettings, MOVEFILE_REPLACE_EXISTING);
    t1 = Now();
    rawWrite = std::min(rawWrite, t1 - t0);
  }
  int items = kItems + 1;
  std::printf("rows shown: %d of %d records\n", rows, items);
  std::printf("open (LoadList into the list view): %8.2f ms  %7.2f us/item  %6.1fx raw read (%.2f ms)\n",
              open * 1e3, open * 1e6 / items, open / rawRead, rawRead * 1e3);
  std::printf("save (SaveList, replace):           %8.2f ms  %7.2f us/item  %6.1fx raw write (%.2f ms)\n",
              save * 1e3, save * 1e6 / items, save / rawWrite, rawWrite * 1e3);
  return rows == items ? 0 : 1;
}
