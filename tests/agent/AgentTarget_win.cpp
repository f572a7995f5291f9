// A program for the agent's tests to put in front: a top-level window
// "AgentTarget" titled by its first argument, holding a multi-line edit with
// numbered lines that has the focus.
//   AgentTarget [title] [--hang | --signal]
// With --hang the process keeps the loader lock, so that no new thread (a
// remote call from the agent included) ever starts running in it; its window
// still answers. With --signal it sets the event "AgentTarget_Handled" when
// its edit receives a scroll message and when its window gets WM_APP, for the
// benchmarks.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

HWND edit = nullptr;
HANDLE handled = nullptr;
WNDPROC editProc = nullptr;

LRESULT CALLBACK SignallingEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL && LOWORD(wParam) != SB_ENDSCROLL) SetEvent(handled);
  return CallWindowProcW(editProc, window, message, wParam, lParam);
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (edit) MoveWindow(edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (edit) SetFocus(edit);
      return 0;
    case WM_APP:
      if (handled) SetEvent(handled);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void HoldLoaderLock() {
  using LockFn = LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*);
  auto lock =
      reinterpret_cast<LockFn>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrLockLoaderLock"));
  ULONG_PTR cookie = 0;
  if (lock) lock(0, nullptr, &cookie);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring title = argc > 1 ? argv[1] : L"AgentTarget";
  bool hang = argc > 2 && std::wstring(argv[2]) == L"--hang";
  bool signal = argc > 2 && std::wstring(argv[2]) == L"--signal";
  // Before the window exists, so that whoever finds the window finds the lock held.
  if (hang) HoldLoaderLock();

  WNDCLASSW wc{};
  wc.lpfnWndProc = TargetProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = L"AgentTarget";
  RegisterClassW(&wc);
  HWND window =
      CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                      400, 300, nullptr, nullptr, instance, nullptr);
  edit = CreateWindowExW(0, L"EDIT", L"",
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                         400, 300, window, nullptr, instance, nullptr);
  std::wstring text;
  for (int i = 1; i <= 300; ++i) text += L"Line " + std::to_wstring(i) + L"\r\n";
  SetWindowTextW(edit, text.c_str());
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SetFocus(edit);
  if (signal) {
    handled = CreateEventW(nullptr, FALSE, FALSE, L"AgentTarget_Handled");
    editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SignallingEditProc)));
  }

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
