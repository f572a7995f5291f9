// Runs the file-open dialog alone: FileOpenHost <result file> [title].
// Writes the dialog's result, folder and fileName, one a line (UTF-8).
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "FileOpenDlg_win.h"

namespace {
// The first call measures, the second converts. Lengths are explicit, so no terminator is counted;
// an empty string measures 0 and comes back empty.
std::string Utf8(const std::wstring& s) {
  int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  // GetCommandLineW includes the program name, so the result path is argv[1] and the title
  // argv[2].
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  // Has to come before DoModal, since a dialog cannot be created from a template that names an
  // unregistered control class.
  InitCommonControlsEx(&controls);
  CFileOpenDlg dialog;
  if (argc > 2) dialog.title = argv[2];
  INT_PTR result = dialog.DoModal();
  if (argc > 1) {
    std::string text =
        std::to_string(result) + "\n" + Utf8(dialog.folder) + "\n" + Utf8(dialog.fileName) + "\n";
    // CREATE_ALWAYS replaces an old result, and share mode 0 keeps others out until the file is
    // closed.
    HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  return static_cast<int>(result);
}
