// Runs the file-open dialog alone: FileOpenHost <result file> [title].
// Writes the dialog's result, folder and fileName, one a line (UTF-8).
// A hidden window of class "FileOpenHostColours" sets the session's colours
// sent to it as WM_COPYDATA (pairs of element and COLORREF): Wine's
// processes keep the colours they read first, so a scheme changed by
// another process reaches this one only through its own SetSysColors.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "FileOpenDlg_win.h"

namespace {
LRESULT CALLBACK ColoursProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* pairs = static_cast<const DWORD*>(data->lpData);
    int count = static_cast<int>(data->cbData / (2 * sizeof(DWORD)));
    std::vector<int> elements;
    std::vector<COLORREF> colours;
    for (int i = 0; i < count; ++i) {
      elements.push_back(static_cast<int>(pairs[2 * i]));
      colours.push_back(pairs[2 * i + 1]);
    }
    return SetSysColors(count, elements.data(), colours.data());
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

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
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSW colours = {};
  colours.lpfnWndProc = ColoursProc;
  colours.hInstance = GetModuleHandleW(nullptr);
  colours.lpszClassName = L"FileOpenHostColours";
  RegisterClassW(&colours);
  CreateWindowExW(0, colours.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                  colours.hInstance, nullptr);
  CFileOpenDlg dialog;
  if (argc > 2) dialog.title = argv[2];
  INT_PTR result = dialog.DoModal();
  if (argc > 1) {
    std::string text =
        std::to_string(result) + "\n" + Utf8(dialog.folder) + "\n" + Utf8(dialog.fileName) + "\n";
    HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  return static_cast<int>(result);
}
