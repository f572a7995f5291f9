// The title band at the top of a dialog's client area: its height and font.
#pragma once

#include "Owners_win.h"

class CDlgHeader {
 public:
  CDlgHeader();
  virtual ~CDlgHeader() = default;
  // Height and font for a window of this DPI (made for 96).
  void ScaleTo(int dpi);

  int height = 42;
  win32::UniqueFont font;  // bold 24-pixel Tahoma
};
