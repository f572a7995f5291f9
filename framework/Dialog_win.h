// A modal dialog from a dialog template of the program's resources.
// DoModal creates the dialog window and runs the application's message loop
// nested until EndDialog, with the dialog as the newest message filter: its
// PreTranslateMessage sees every message first (IsDialogMessage by default,
// so Tab, Enter and Escape work as in any dialog).
#pragma once

#include <windows.h>

#include "DataExchange_win.h"
#include "MessageLoop_win.h"
#include "Wnd_win.h"

// Whether the platform's dialog frame has a Done button that gives the OK
// command (the handheld shell's title bar has one; a desktop has none).
bool DialogFrameHasDoneButton();

class CDialog : public CWnd, public CMessageFilter {
 public:
  // parent null: the program's main window owns the dialog while it runs.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr)
      : m_templateId(templateId), m_parent(parent) {}
  ~CDialog() override;

  // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog could
  // not be created.
  virtual INT_PTR DoModal();
  void EndDialog(int result);

  // Runs DoDataExchange; false when an exchange failed.
  bool UpdateData(bool saveAndValidate = true);

  bool PreTranslateMessage(MSG* msg) override;

  // The dialog's procedure, shared by all framework dialogs.
  static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  // WM_INITDIALOG: adds the template's initial list entries (DialogInit_win.h),
  // exchanges data into the controls; true lets the dialog
  // manager give the first control the focus.
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* dx) {}
  // IDOK: takes the data from the controls and ends with IDOK.
  virtual void OnOK();
  // IDCANCEL and WM_CLOSE: ends with IDCANCEL.
  virtual void OnCancel();

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // For a dialog the default is the dialog manager's own handling.
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_templateId;
  CWnd* m_parent;
  bool m_running = false;
  int m_result = IDCANCEL;
  bool m_defaulted = false;  // the current message went to DefWindowProc
};
