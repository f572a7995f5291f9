// The item dialog's layouts: its controls re-laid out from the template that
// suits the screen's shape (130 portrait, 136 otherwise), and, on a platform
// whose dialog frame has no Done button, a real OK button (identifier 1)
// where the layout has room for it; the dialog sized to hold it all.
#pragma once

#include <windows.h>

class ItemDialogLayout {
 public:
  // At opening: the OK button when the frame has none, then the layout,
  // the dialog given its size.
  void Open(HWND dialog);
  // WM_SIZE: the layout again; the dialog only grows to hold it.
  void Apply() { ApplyLayout(false); }
  // WM_GETMINMAXINFO: a drag of the frame keeps the whole layout, OK
  // included, in view; false before the first layout.
  bool LimitTracking(MINMAXINFO& limits) const;

 private:
  void CreateOkButton();
  // Puts the OK button where the current layout has room for it; the
  // client size the layout then needs.
  SIZE PlaceOkButton(const SIZE& layoutClient);
  // Makes the client area at least size (exactly size when exact).
  void FitClient(const SIZE& size, bool exact);
  static UINT LayoutForScreen();
  void ApplyLayout(bool opening);

  HWND m_dialog = nullptr;
  HWND m_okButton = nullptr;
  SIZE m_neededClient = {0, 0};  // of the current layout, the OK row included
  bool m_layingOut = false;
};
