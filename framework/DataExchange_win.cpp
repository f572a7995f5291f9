/*
 * Attaches a dialog's control objects to their windows, once each.
 */
#include "DataExchange_win.h"

#include "Wnd_win.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  if (!control.SubclassDlgItem(id, dx->m_dialog)) dx->m_failed = true;
}
