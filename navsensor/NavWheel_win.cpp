// The on-screen wheel: a small top-most window that never takes the
// activation from the program in front. Dragging around its ring turns the
// wheel in steps; pressing and holding on a side or the centre touches it
// there (WheelGesture decides). A right click closes it. Events go to the
// sensor's control channel.
#include <windows.h>
#include <windowsx.h>

#include "NavChannel_win.h"
#include "Owners_win.h"
#include "Trace_win.h"
#include "TrundleNames.h"
#include "WheelGesture.h"
#include "WindowDpi_win.h"

namespace {

// Sizes at 96 DPI; the wheel is drawn for the DPI of its monitor.
constexpr int kSize96 = 140;
constexpr WheelShape kShape96{60, 22};
constexpr UINT_PTR kHoldTimer = 1;

int wheelSize = kSize96;
WheelGesture gesture;
bool sensorAnswered = true;

WheelPoint Relative(LPARAM lParam) {
  return WheelPoint{GET_X_LPARAM(lParam) - wheelSize / 2, GET_Y_LPARAM(lParam) - wheelSize / 2};
}

void ScaleTo(UINT dpi) {
  wheelSize = MulDiv(kSize96, static_cast<int>(dpi), 96);
  gesture.SetShape(WheelShape{MulDiv(kShape96.outerRadius, static_cast<int>(dpi), 96),
                              MulDiv(kShape96.innerRadius, static_cast<int>(dpi), 96)});
}

// The round window for the current size.
void Shape(HWND window) {
  SetWindowRgn(window, CreateEllipticRgn(0, 0, wheelSize + 1, wheelSize + 1), TRUE);
}

// Carries out what the gesture decided, in its order.
void Carry(HWND window, const WheelReaction& reaction) {
  if (reaction.capture == WheelReaction::Capture::Take) SetCapture(window);
  if (reaction.holdTimer == WheelReaction::HoldTimer::Start) {
    SetTimer(window, kHoldTimer, kWheelHoldMs, nullptr);
  } else if (reaction.holdTimer == WheelReaction::HoldTimer::Stop) {
    KillTimer(window, kHoldTimer);
  }
  for (const NavCommand& request : reaction.requests) {
    sensorAnswered = NavRequest(FormatNavCommand(request), nullptr, 500);
  }
  if (reaction.capture == WheelReaction::Capture::LetGo) ReleaseCapture();
  if (reaction.repaint) InvalidateRect(window, nullptr, FALSE);
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  {
    RECT all{0, 0, wheelSize, wheelSize};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    int c = wheelSize / 2, r = gesture.shape().outerRadius, ri = gesture.shape().innerRadius;
    win32::UniqueBrush ring(CreateSolidBrush(sensorAnswered ? RGB(90, 96, 110) : RGB(110, 60, 60)));
    win32::UniqueBrush centre(CreateSolidBrush(RGB(170, 176, 190)));
    win32::UniqueBrush finger(CreateSolidBrush(RGB(230, 70, 40)));
    win32::SelectedObject brush(dc, ring.Get());
    win32::SelectedObject pen(dc, GetStockObject(WHITE_PEN));
    Ellipse(dc, c - r, c - r, c + r, c + r);
    SelectObject(dc, centre.Get());
    Ellipse(dc, c - ri, c - ri, c + ri, c + ri);
    // Marks on the four sides.
    for (POINT m : {POINT{-1, 0}, POINT{0, -1}, POINT{1, 0}, POINT{0, 1}}) {
      int mx = c + m.x * (r + ri) / 2, my = c + m.y * (r + ri) / 2;
      Ellipse(dc, mx - 3, my - 3, mx + 3, my + 3);
    }
    if (gesture.held()) {
      SelectObject(dc, finger.Get());
      int fx = c + gesture.finger().x, fy = c + gesture.finger().y;
      Ellipse(dc, fx - 8, fy - 8, fx + 8, fy + 8);
    }
  }  // the old brush and pen go back before the brushes go
  EndPaint(window, &ps);
}

LRESULT CALLBACK WheelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
      Carry(window, gesture.ButtonDown(Relative(lParam)));
      break;
    case WM_MOUSEMOVE:
      Carry(window, gesture.Move(Relative(lParam)));
      break;
    case WM_TIMER:
      Carry(window, gesture.Hold());
      break;
    case WM_LBUTTONUP:
      Carry(window, gesture.ButtonUp());
      break;
    case WM_RBUTTONUP:
      DestroyWindow(window);
      break;
    case 0x02E0: {  // WM_DPICHANGED: moved to a monitor of another DPI
      ScaleTo(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, wheelSize, wheelSize,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Shape(window);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  // Libraries loaded by name come from this program's folder or the system
  // folder only, never from the current folder or the PATH.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  WNDCLASSW wc{};
  wc.lpfnWndProc = WheelProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
  wc.lpszClassName = L"" TRUNDLE_WHEEL_CLASS;
  if (!RegisterClassW(&wc)) {
    TRUNDLE_TRACE_FAILURE("RegisterClassW", GetLastError());
    return 1;
  }
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ScaleTo(WindowDpi(nullptr));
  int margin = MulDiv(16, wheelSize, kSize96);
  HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                                wc.lpszClassName, L"Trundle wheel", WS_POPUP,
                                work.right - wheelSize - margin, work.bottom - wheelSize - margin,
                                wheelSize, wheelSize, nullptr, nullptr, instance, nullptr);
  if (!window) {
    TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
    return 1;
  }
  Shape(window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
