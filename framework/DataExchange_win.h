// Data exchange between a dialog's controls and its members. DoDataExchange
// runs with toControls (UpdateData(false), at initialisation) or fromControls
// (UpdateData(true), on OK). Binding a control object to its window is part
// of the exchange and happens once.
#pragma once

#include <windows.h>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, bool saveAndValidate)
      : m_dialog(dialog), m_saveAndValidate(saveAndValidate) {}
  CWnd* m_dialog;
  bool m_saveAndValidate;  // true: from the controls into the members
  bool m_failed = false;   // set by an exchange that could not be done
};

// Binds control to the dialog's control id (subclassing it).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
