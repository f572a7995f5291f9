// A tool bar loaded from a tool-bar resource (type 241: version 1, button
// width, height, count, then one command per button, 0 for a separator) and
// the bitmap of the same number holding the images side by side; above
// 96 DPI the bitmap drawn at that scale (ArtBitmapId) and sizes scaled alike.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "ImageList_win.h"
#include "Wnd_win.h"

constexpr UINT kToolBarResourceType = 241;
constexpr UINT kStandardToolBarId = 0xE800;
// The tool bar's grey background: taken as transparent in its bitmap.
constexpr COLORREF kToolBarMaskColour = RGB(192, 192, 192);

class CToolBar : public CWnd {
 public:
  // A visible child bar along the top of parent.
  bool Create(CWnd* parent, DWORD extraStyle = 0, UINT id = kStandardToolBarId);
  bool LoadToolBar(UINT resourceId);

  bool EnableButton(UINT command, bool enable) {
    return SendMessage(TB_ENABLEBUTTON, command, MAKELPARAM(enable ? TRUE : FALSE, 0)) != 0;
  }
  // Shows a button pushed in (or not).
  bool PressButton(UINT command, bool press) {
    return SendMessage(TB_PRESSBUTTON, command, MAKELPARAM(press ? TRUE : FALSE, 0)) != 0;
  }
  void AutoSize() { SendMessage(TB_AUTOSIZE); }
  // Height of the bar in pixels.
  int Height() const;

 private:
  CImageList m_images;
};
