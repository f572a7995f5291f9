// The on-screen wheel: a small top-most window that never takes the
// activation from the program in front. Dragging around its ring turns the
// wheel in steps; pressing and holding on a side or the centre touches it
// there. A right click closes it. Events go to the sensor's control channel.
#include <windows.h>
#include <windowsx.h>

#include <string>

#include "Dpi_win.h"
#include "NavChannel_win.h"
#include "NavProtocol.h"
#include "WheelGeometry.h"

namespace {

// Sizes at 96 DPI; the wheel is drawn for the DPI of its monitor.
constexpr int kSize96 = 140;
constexpr WheelShape kShape96{60, 22};
constexpr UINT_PTR kHoldTimer = 1;
constexpr UINT kHoldMs = 250;

struct WheelState {
  int size = kSize96;
  WheelShape shape = kShape96;
  WheelDrag drag;
  bool down = false;       // the mouse button is held on the wheel
  bool onRing = false;     // it went down on the ring (else the centre)
  bool touching = false;   // a touch press was sent and not yet released
  uint32_t position = 0;   // touch position of the finger
  POINT finger{};          // relative to the centre
  bool sensorAnswered = true;
};

WheelState state;

void Send(const std::string& request) { state.sensorAnswered = NavRequest(request, nullptr, 500); }

POINT Relative(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam) - state.size / 2, GET_Y_LPARAM(lParam) - state.size / 2}; }

void ScaleTo(UINT dpi) {
  state.size = MulDiv(kSize96, static_cast<int>(dpi), 96);
  state.shape.outerRadius = MulDiv(kShape96.outerRadius, static_cast<int>(dpi), 96);
  state.shape.innerRadius = MulDiv(kShape96.innerRadius, static_cast<int>(dpi), 96);
}

// The round window for the current size.
void Shape(HWND window) { SetWindowRgn(window, CreateEllipticRgn(0, 0, state.size + 1, state.size + 1), TRUE); }

void Press(uint32_t position) {
  Send("press " + std::to_string(position));
  state.touching = true;
}

void Release() {
  if (state.touching) Send("release");
  state.touching = false;
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT all{0, 0, state.size, state.size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  int c = state.size / 2, r = state.shape.outerRadius, ri = state.shape.innerRadius;
  HBRUSH ring = CreateSolidBrush(state.sensorAnswered ? RGB(90, 96, 110) : RGB(110, 60, 60));
  HBRUSH centre = CreateSolidBrush(RGB(170, 176, 190));
  HBRUSH finger = CreateSolidBrush(RGB(230, 70, 40));
  HGDIOBJ oldBrush = SelectObject(dc, ring);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  Ellipse(dc, c - r, c - r, c + r, c + r);
  SelectObject(dc, centre);
  Ellipse(dc, c - ri, c - ri, c + ri, c + ri);
  // Marks on the four sides.
  for (POINT m : {POINT{-1, 0}, POINT{0, -1}, POINT{1, 0}, POINT{0, 1}}) {
    int mx = c + m.x * (r + ri) / 2, my = c + m.y * (r + ri) / 2;
    Ellipse(dc, mx - 3, my - 3, mx + 3, my + 3);
  }
  if (state.down) {
    SelectObject(dc, finger);
    int fx = c + state.finger.x, fy = c + state.finger.y;
    Ellipse(dc, fx - 8, fy - 8, fx + 8, fy + 8);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(ring);
  DeleteObject(centre);
  DeleteObject(finger);
  EndPaint(window, &ps);
}

LRESULT CALLBACK WheelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: {
      POINT p = Relative(lParam);
      WheelZone zone = ZoneAt(state.shape, p.x, p.y);
      if (zone == WheelZone::Outside) break;
      SetCapture(window);
      state.down = true;
      state.finger = p;
      state.onRing = zone == WheelZone::Ring;
      if (state.onRing) {
        state.drag.Start(p.x, p.y);
        state.position = RingPosition(p.x, p.y);
        SetTimer(window, kHoldTimer, kHoldMs, nullptr);
      } else {
        state.position = kNavCentre;
        Press(kNavCentre);
      }
      InvalidateRect(window, nullptr, FALSE);
      break;
    }
    case WM_MOUSEMOVE: {
      if (!state.down) break;
      POINT p = Relative(lParam);
      state.finger = p;
      if (state.onRing && (p.x != 0 || p.y != 0)) {
        state.position = RingPosition(p.x, p.y);
        int steps = state.drag.MoveTo(p.x, p.y);
        if (steps != 0) {
          KillTimer(window, kHoldTimer);
          Release();
          Send("turn " + std::to_string(steps));
        }
      }
      InvalidateRect(window, nullptr, FALSE);
      break;
    }
    case WM_TIMER:
      KillTimer(window, kHoldTimer);
      if (state.down && !state.drag.turned()) Press(state.position);
      break;
    case WM_LBUTTONUP:
      if (!state.down) break;
      KillTimer(window, kHoldTimer);
      if (state.onRing && !state.drag.turned() && !state.touching) Press(state.position);  // a quick tap
      Release();
      state.down = false;
      ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_RBUTTONUP:
      DestroyWindow(window);
      break;
    case 0x02E0: {  // WM_DPICHANGED: moved to a monitor of another DPI
      ScaleTo(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, state.size, state.size,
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
  wc.lpszClassName = L"TrundleNavWheel";
  if (!RegisterClassW(&wc)) return 1;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ScaleTo(WindowDpi(nullptr));
  int margin = MulDiv(16, state.size, kSize96);
  HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName,
                                L"Trundle wheel", WS_POPUP, work.right - state.size - margin,
                                work.bottom - state.size - margin, state.size, state.size, nullptr, nullptr, instance,
                                nullptr);
  if (!window) return 1;
  Shape(window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
