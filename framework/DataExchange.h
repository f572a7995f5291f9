// Data exchange between a dialog's controls and its members. DoDataExchange
// runs with toControls (UpdateData(false), at initialisation) or fromControls
// (UpdateData(true), on OK). Binding a control object to its window is part
// of the exchange and happens once.
#pragma once

#include <windows.h>

#include <string>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, bool saveAndValidate) : m_dialog(dialog), m_saveAndValidate(saveAndValidate) {}
  CWnd* m_dialog;
  bool m_saveAndValidate;  // true: from the controls into the members
  bool m_failed = false;   // set by an exchange that could not be done
};

// Binds control to the dialog's control id (subclassing it).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// A control's text.
void DDX_Text(CDataExchange* dx, int id, std::wstring& value);
// The selected index of a combo box (-1 for none).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// A check box's state (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
void DDX_Check(CDataExchange* dx, int id, int& state);
