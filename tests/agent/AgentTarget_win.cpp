// A program for the agent's tests to put in front: a top-level window
// "AgentTarget" titled by its first argument, holding a multi-line edit with
// numbered lines that has the focus.
//   AgentTarget [title] [--hang | --signal | --floor | --busy]
// With --hang a thread of the process keeps the loader lock from before the
// window shows, so that no library (the engine a hook brings included) ever
// loads in it; its window answers until its thread tries. With --signal it
// sets the event "AgentTarget_Handled" when its edit receives a scroll
// message and when its window gets WM_APP, for the benchmarks. With --floor
// it signals so too, and its window takes two more messages: WM_APP + 1 puts
// the rotation floor's subclass on the window, above whatever subclasses it
// then (the engine's), and WM_APP + 2 with wParam 1 has that subclass handle
// the sensor's rotation itself, as the least any handling does: it asks for
// the focus and posts the scroll and its end there; with wParam 0 it passes
// the rotation on. With --busy
// its window's thread never waits: between messages it repaints the window
// and allocates and frees memory, as a program drawing an animation does.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "NavContract.h"

namespace {

HWND edit = nullptr;
HANDLE handled = nullptr;
WNDPROC editProc = nullptr;
WNDPROC belowFloor = nullptr;
bool floorHandles = false;

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNavRotateMessage && floorHandles) {
    HWND focus = GetFocus();
    HWND target = focus ? focus : window;
    PostMessageW(target, WM_VSCROLL, wParam == kNavClockwise ? SB_LINEDOWN : SB_LINEUP, 0);
    PostMessageW(target, WM_VSCROLL, SB_ENDSCROLL, 0);
    return 1;
  }
  return CallWindowProcW(belowFloor, window, message, wParam, lParam);
}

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
    case WM_APP + 1:
      if (!belowFloor) {
        belowFloor = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FloorProc)));
      }
      return 0;
    case WM_APP + 2:
      floorHandles = wParam != 0;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI HoldLoaderLock(void* held) {
  using LockFn = LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*);
  auto lock =
      reinterpret_cast<LockFn>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrLockLoaderLock"));
  ULONG_PTR cookie = 0;
  if (lock) lock(0, nullptr, &cookie);
  SetEvent(held);
  Sleep(INFINITE);
  return 0;
}

// Takes the loader lock on a thread of its own, and keeps it.
void KeepLoaderLockElsewhere() {
  HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, HoldLoaderLock, held, 0, nullptr);
  if (thread) WaitForSingleObject(held, INFINITE);
}

// One frame of --busy: a drawing made in memory and copied to the window,
// and a few blocks of memory taken and given back.
void BusyFrame(HWND window, unsigned frame) {
  HDC dc = GetDC(window);
  RECT area{};
  GetClientRect(window, &area);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(frame & 0xFF, (frame >> 2) & 0xFF, 0x80));
  FillRect(memory, &area, brush);
  std::wstring text = L"frame " + std::to_wstring(frame);
  TextOutW(memory, 10, 10, text.c_str(), static_cast<int>(text.size()));
  BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
  DeleteObject(brush);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  void* blocks[16];
  for (unsigned i = 0; i < 16; ++i) blocks[i] = std::calloc(1, 64 + ((frame * 31 + i * 97) % 8192));
  for (void* block : blocks) std::free(block);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring title = argc > 1 ? argv[1] : L"AgentTarget";
  bool hang = argc > 2 && std::wstring(argv[2]) == L"--hang";
  bool floor = argc > 2 && std::wstring(argv[2]) == L"--floor";
  bool signal = floor || (argc > 2 && std::wstring(argv[2]) == L"--signal");
  bool busy = argc > 2 && std::wstring(argv[2]) == L"--busy";

  WNDCLASSW wc{};
  wc.lpfnWndProc = TargetProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = L"AgentTarget";
  RegisterClassW(&wc);
  // With --hang shown only once the lock is held, so that whoever finds the
  // window finds the lock held.
  HWND window = CreateWindowExW(0, wc.lpszClassName, title.c_str(),
                                WS_OVERLAPPEDWINDOW | (hang ? 0 : WS_VISIBLE), 40, 40, 400, 300,
                                nullptr, nullptr, instance, nullptr);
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

  if (hang) {
    KeepLoaderLockElsewhere();
    ShowWindow(window, SW_SHOW);
  }

  MSG msg;
  if (busy) {
    for (unsigned frame = 0;; ++frame) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return 0;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      BusyFrame(window, frame);
    }
  }
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
