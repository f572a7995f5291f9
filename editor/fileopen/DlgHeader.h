// The title band at the top of a dialog's client area: its height and font.
#pragma once

#include "Font.h"

class CDlgHeader {
 public:
  CDlgHeader();
  virtual ~CDlgHeader() = default;

  int height = 42;
  CFont font;  // bold 24-pixel Tahoma
};
