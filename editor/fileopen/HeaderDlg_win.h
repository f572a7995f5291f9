// A modal dialog with a title band across its top: a static control whose
// text is the title (what a screen reader reads as the band), drawn in the
// band's font, a line under it, then DrawBody for what the dialog draws
// itself. Colours are the system's, followed when they change.
#pragma once

#include <string>

#include "DC_win.h"
#include "Dialog_win.h"
#include "DlgHeader_win.h"

class CHeaderDlg : public CDialog {
 public:
  CHeaderDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

  std::wstring title;  // empty: no band
  CDlgHeader header;

 protected:
  // Creates the band, last in z-order, so that it labels no control.
  BOOL OnInitDialog() override;
  // Called at the end of every paint, after the band's line, with a pen of
  // the dialog's text colour selected.
  virtual void DrawBody(CDC& dc) {}

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  HWND Band() const { return m_band; }

 private:
  void OnPaint();
  void DrawBand(const DRAWITEMSTRUCT& item);

  HWND m_band = nullptr;
};
