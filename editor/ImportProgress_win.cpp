#include "ImportProgress_win.h"

#include <commctrl.h>

#include "Trace_win.h"

namespace {
constexpr int kWidth = 260;
constexpr int kHeight = 72;
constexpr int kMargin = 10;
// Paint messages handled per step: enough for the frame and its children.
constexpr int kPaintsPerStep = 64;

ATOM RegisterProgressClass() {
  static ATOM atom = [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_WAIT);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kImportProgressClass;
    return ::RegisterClassW(&wc);
  }();
  return atom;
}
}  // namespace

ImportProgress::ImportProgress(HWND owner, size_t total, unsigned momentMs)
    : m_owner(owner), m_total(total), m_start(::GetTickCount64()), m_momentMs(momentMs) {}

ImportProgress::~ImportProgress() {
  if (m_window) ::DestroyWindow(m_window);
}

void ImportProgress::Step(size_t done) {
  if (!m_window && ::GetTickCount64() - m_start >= m_momentMs) Show();
  if (m_bar && m_total > 0) {
    ::SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(done * kImportProgressRange / m_total),
                   0);
  }
  // Sent messages are answered inside the peek; only paints are taken.
  MSG msg;
  for (int i = 0;
       i < kPaintsPerStep && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
    ::DispatchMessageW(&msg);
  }
}

void ImportProgress::Show() {
  ATOM atom = RegisterProgressClass();
  if (!atom) {
    TRUNDLE_TRACE_FAILURE("RegisterClassW", GetLastError());
    return;
  }
  RECT frame = {};
  if (m_owner) ::GetWindowRect(m_owner, &frame);
  RECT outer = {0, 0, kWidth, kHeight};
  ::AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
  int cx = outer.right - outer.left, cy = outer.bottom - outer.top;
  int x = frame.left + ((frame.right - frame.left) - cx) / 2;
  int y = frame.top + ((frame.bottom - frame.top) - cy) / 2;
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  m_window = ::CreateWindowExW(WS_EX_TOOLWINDOW, MAKEINTATOM(atom), kImportProgressTitle,
                               WS_POPUP | WS_CAPTION | WS_BORDER, x, y, cx, cy, m_owner, nullptr,
                               instance, nullptr);
  if (!m_window) {
    TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
    return;
  }
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  m_bar = ::CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, kMargin,
                            kMargin * 2, kWidth - 2 * kMargin, kHeight - 4 * kMargin, m_window,
                            nullptr, instance, nullptr);
  if (m_bar) {
    ::SendMessageW(m_bar, PBM_SETRANGE32, 0, kImportProgressRange);
  } else {
    TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
  }
  ::ShowWindow(m_window, SW_SHOWNA);
  ::UpdateWindow(m_window);
}
