// An edit control.
#pragma once

#include <windows.h>

#include "Wnd.h"

class CEdit : public CWnd {
 public:
  void SetReadOnly(bool readOnly = true) { SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE); }
  void SetSel(int start, int end) { SendMessage(EM_SETSEL, start, end); }
  void LimitText(int units) { SendMessage(EM_LIMITTEXT, units); }
};
