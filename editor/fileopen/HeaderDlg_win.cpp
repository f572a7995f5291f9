/*
 * Paints the title band, then hands the same paint DC to DrawBody for the derived dialog's own
 * drawing. WM_PAINT is answered here and not passed on to CDialog. DrawBody runs even when the
 * title is empty.
 */
#include "HeaderDlg_win.h"

#include "Owners_win.h"

namespace {
constexpr COLORREF kTitleColour = 0x009C0000;
constexpr int kTitleLeft = 8;
}  // namespace

LRESULT CHeaderDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}

void CHeaderDlg::OnPaint() {
  CPaintDC dc(m_hWnd);
  if (!title.empty()) {
    RECT client;
    GetClientRect(&client);
    {
      win32::SelectedObject font(dc, header.font.Get());
      dc.SetTextColor(kTitleColour);
      int oldMode = dc.SetBkMode(TRANSPARENT);
      RECT band = {kTitleLeft, 0, client.right, header.height};
      dc.DrawText(title, &band, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
      dc.SetBkMode(oldMode);
    }

    win32::UniquePen pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    // Declared after pen, so it is destroyed first; a pen must not be deleted while selected.
    win32::SelectedObject selectedPen(dc, pen.Get());
    dc.MoveTo(0, header.height);
    dc.LineTo(client.right, header.height);
  }
  DrawBody(dc);
}
