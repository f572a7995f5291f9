// The command bar: on the desktop the frame's menu bar with the tool bar
// beneath it. The menu goes into the frame's menu bar, the buttons into the
// tool bar, which the frame lays out along its top.
#pragma once

#include <windows.h>

#include "FrameWnd_win.h"
#include "ToolBar_win.h"

// Bar style bit: the bar keeps its size.
constexpr DWORD kBarStyleSizeFixed = 0x0004;

class CCommandBar : public CToolBar {
 public:
  // A visible child bar at the top of frame.
  bool Create(CFrameWnd* frame, UINT id = kStandardToolBarId);
  // Puts menu menuId into the frame's menu bar.
  bool InsertMenuBar(UINT menuId);
  // The device's close and help buttons; the desktop frame has its own.
  bool AddAdornments(DWORD flags) { return true; }
  DWORD GetBarStyle() const { return m_barStyle; }
  void SetBarStyle(DWORD style) { m_barStyle = style; }

 private:
  CFrameWnd* m_frame = nullptr;
  DWORD m_barStyle = 0;
};
