#include "DataExchange.h"

#include "Wnd.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  if (!control.SubclassDlgItem(id, dx->m_dialog)) dx->m_failed = true;
}
