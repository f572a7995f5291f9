/*
 * Builds a frame's top strip: Create makes the tool bar and registers it for layout, and
 * InsertMenuBar hangs a menu on the frame remembered there.
 */
#include "CommandBar_win.h"

#include "Trace_win.h"

bool CCommandBar::Create(CFrameWnd* frame, UINT id) {
  if (!CToolBar::Create(frame, 0, id)) return false;
  m_frame = frame;
  frame->AddTopBar(this);
  return true;
}

bool CCommandBar::InsertMenuBar(UINT menuId) {
  HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(menuId));
  if (!menu) TRUNDLE_TRACE_FAILURE("LoadMenuW", GetLastError());
  if (!menu || !m_frame) return false;
  if (!::SetMenu(m_frame->m_hWnd, menu)) {
    // Traced before DestroyMenu, which could overwrite the last error.
    TRUNDLE_TRACE_FAILURE("SetMenu", GetLastError());
    ::DestroyMenu(menu);
    return false;
  }
  return true;
}
