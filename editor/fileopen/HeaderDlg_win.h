// A modal dialog that paints a title band across its top: title in the band's
// font, a line under it, then DrawBody for what the dialog draws itself.
#pragma once

#include <string>

#include "DC_win.h"
#include "Dialog_win.h"
#include "DlgHeader_win.h"

class CHeaderDlg : public CDialog {
 public:
  CHeaderDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

  std::wstring title;  // empty: no band is painted
  CDlgHeader header;

 protected:
  // Called at the end of every paint, after the band.
  virtual void DrawBody(CDC& dc) {}

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
};
