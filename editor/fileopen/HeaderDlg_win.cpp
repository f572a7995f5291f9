#include "HeaderDlg_win.h"

#include "FileOpenResources.h"
#include "ListColours.h"
#include "Owners_win.h"
#include "Trace_win.h"

namespace {
constexpr int kTitleLeft = 8;
}  // namespace

BOOL CHeaderDlg::OnInitDialog() {
  BOOL result = CDialog::OnInitDialog();
  if (!title.empty()) {
    RECT client;
    GetClientRect(&client);
    // Not SS_NOTIFY: the stylus passes through to the dialog, which drags
    // the boundary from the band as well.
    m_band = ::CreateWindowExW(0, L"STATIC", title.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0,
                               0, client.right, header.height, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_TITLE_BAND)),
                               ::GetModuleHandleW(nullptr), nullptr);
    if (!m_band) TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
    ::SetWindowPos(m_band, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return result;
}

LRESULT CHeaderDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_DRAWITEM:
      if (wParam == IDC_TITLE_BAND) {
        DrawBand(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_SIZE:
      if (m_band) {
        ::SetWindowPos(m_band, nullptr, 0, 0, LOWORD(lParam), header.height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    case WM_SYSCOLORCHANGE:
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      if (m_band) ::InvalidateRect(m_band, nullptr, TRUE);
      break;
    default:
      break;
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}

void CHeaderDlg::DrawBand(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT band = item.rcItem;
  ::FillRect(dc, &band, ::GetSysColorBrush(COLOR_BTNFACE));
  win32::SelectedObject font(dc, header.font.Get());
  ::SetTextColor(dc, TitleColour(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT)));
  int oldMode = ::SetBkMode(dc, TRANSPARENT);
  band.left += kTitleLeft;
  ::DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &band,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  ::SetBkMode(dc, oldMode);
}

void CHeaderDlg::OnPaint() {
  CPaintDC dc(m_hWnd);
  win32::UniquePen pen(CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT)));
  win32::SelectedObject selectedPen(dc, pen.Get());
  if (!title.empty()) {
    RECT client;
    GetClientRect(&client);
    dc.MoveTo(0, header.height);
    dc.LineTo(client.right, header.height);
  }
  DrawBody(dc);
}
