// Opens the editor's Import dialog on a sample folder and shows it in each
// view mode in turn, then once more under a white-on-black scheme: prints "READY <mode>" and waits
// for a line on its input before the next (tools/fileopen-screenshots.sh takes the pictures).

#include <windows.h>

#include <cstdio>
#include <string>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "FileOpenDriver_win.h"
#include "FileOpenResources.h"

namespace {

// Makes a file of the given size and date without writing any content, by moving the file pointer
// and ending the file there. An existing file is replaced, so each run starts from the same
// listing.
void MakeFile(const std::wstring& path, DWORD size, WORD year, WORD month, WORD day) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = size;
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  // The 0 after the month is the day of the week, which SystemTimeToFileTime ignores. The time is
  // UTC.
  SYSTEMTIME st = {year, month, 0, day, 10, 30, 0, 0};
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  SetFileTime(file, nullptr, nullptr, &ft);
  CloseHandle(file);
}

// Lets the dialog finish painting, then hands over its place on the screen.
void Ready(HWND dialog, const char* mode) {
  RedrawWindow(dialog, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The dialog belongs to the editor's process, so it gets a moment to finish drawing.
  Sleep(400);
  RECT r;
  GetWindowRect(dialog, &r);
  std::printf("READY %s %ldx%ld+%ld+%ld\n", mode, r.right - r.left, r.bottom - r.top, r.left,
              r.top);
  // Output to a pipe is buffered. Without the flush the reader would not see READY, and both sides
  // would wait for each other.
  std::fflush(stdout);
  char line[64];
  // The line's content is not used. At the end of input fgets returns at once, so the driver then
  // runs through without pausing.
  std::fgets(line, sizeof line, stdin);
}

// Starts the editor, opens Import on C:\My Documents sorted by date and
// chooses its newest file.
bool OpenOnDocuments(EditorProcess& editor, FileOpenDriver& dialog) {
  if (!editor.Start(L"C:\\foeditor\\")) return false;
  editor.Command(ID_FILE_IMPORT);
  if (!dialog.Attach(editor.Process(), editor.Pid())) return false;
  HTREEITEM root = dialog.Root();
  dialog.TapExpandButton(root);
  WaitUntil([&] { return dialog.Expanded(root); }, 5000);
  HTREEITEM folder = dialog.Child(root, L"My Documents");
  dialog.TapExpandButton(folder);
  WaitUntil([&] { return dialog.Expanded(folder); }, 5000);
  dialog.TapItem(folder);
  WaitUntil([&] { return dialog.Names().size() == 5; }, 5000);
  dialog.TapHeading(2);  // newest last
  WaitUntil([&] { return dialog.Heading(2).image == 1; }, 5000);
  dialog.TapRow(4);
  WaitUntil([&] { return dialog.ButtonEnabled(ID_FILEDLG_OPEN); }, 5000);
  return true;
}

}  // namespace

int main() {
  std::wstring docs = L"C:\\My Documents\\";
  CreateDirectoryW(docs.c_str(), nullptr);
  for (const wchar_t* sub : {L"Backups", L"Phone", L"Work"})
    CreateDirectoryW((docs + sub).c_str(), nullptr);
  CreateDirectoryW((docs + L"Backups\\2009").c_str(), nullptr);
  MakeFile(docs + L"games.dss", 4288, 2009, 3, 3);
  MakeFile(docs + L"office.dss", 2144, 2009, 2, 14);
  MakeFile(docs + L"reader.dss", 1072, 2008, 11, 30);
  MakeFile(docs + L"notes.txt", 23816, 2009, 1, 9);
  MakeFile(docs + L"photo.jpg", 1843200, 2008, 7, 21);
  ResetSettingsFolder();

  {
    EditorProcess editor;
    FileOpenDriver dialog;
    if (!OpenOnDocuments(editor, dialog)) return 2;
    Ready(dialog.Dialog(), "split");

    dialog.TapButton(ID_VIEW_FOLDERS);
    WaitUntil([&] { return !IsWindowVisible(dialog.List()); }, 5000);
    Ready(dialog.Dialog(), "folders");

    dialog.TapButton(ID_VIEW_LIST);
    WaitUntil([&] { return IsWindowVisible(dialog.List()) && !IsWindowVisible(dialog.Tree()); },
              5000);
    Ready(dialog.Dialog(), "list");
    dialog.TapButton(ID_FILEDLG_CANCEL);
  }

  // White on black, read by the editor started after the change.
  const int elements[] = {COLOR_WINDOW,        COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                          COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE,    COLOR_BTNTEXT};
  COLORREF saved[6];
  for (int i = 0; i < 6; ++i) saved[i] = GetSysColor(elements[i]);
  const COLORREF highContrast[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 255),
                                   RGB(0, 0, 0), RGB(0, 0, 0),       RGB(255, 255, 255)};
  SetSysColors(6, elements, highContrast);
  {
    EditorProcess editor;
    FileOpenDriver dialog;
    if (OpenOnDocuments(editor, dialog)) {
      Ready(dialog.Dialog(), "highcontrast");
      dialog.TapButton(ID_FILEDLG_CANCEL);
    }
  }
  SetSysColors(6, elements, saved);
  return 0;
}
