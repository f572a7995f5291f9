/*
 * Creates the view's window and lends its handle to m_list.
 */
#include "ListView_win.h"

bool CListView::Create(CFrameWnd* frame, CDocument* document, UINT id) {
  if (!CView::Create(frame, document, id)) return false;
  m_list.m_hWnd = m_hWnd;
  return true;
}
