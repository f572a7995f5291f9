/*
 * Runs a modal dialog on a modeless window: DoModal creates it, disables the owner and pumps the
 * message loop while m_running holds. Messages arrive through StaticDialogProc, which binds the
 * object on WM_INITDIALOG and turns WindowProc's result into the form the dialog manager expects.
 * OnOK and OnCancel finish through EndDialog, which only records the result and clears m_running;
 * DoModal destroys the window once the loop has returned.
 */
#include "Dialog_win.h"

#include "DialogInit_win.h"
#include "Trace_win.h"
#include "WinApp_win.h"

namespace {
// Messages a dialog procedure answers through its own result rather than
// DWLP_MSGRESULT.
bool AnswersThroughResult(UINT msg) {
  static const UINT kMessages[] = {WM_INITDIALOG,        WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT,
                                   WM_CTLCOLORLISTBOX,   WM_CTLCOLORBTN,    WM_CTLCOLORDLG,
                                   WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC, WM_COMPAREITEM,
                                   WM_VKEYTOITEM,        WM_CHARTOITEM,     WM_QUERYDRAGICON};
  for (UINT m : kMessages) {
    if (m == msg) return true;
  }
  return false;
}
}  // namespace

bool DialogFrameHasDoneButton() { return false; }

CDialog::~CDialog() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CDialog* self = static_cast<CDialog*>(FromHandle(hwnd));
  if (!self) {
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no object yet and get the
    // default handling.
    if (msg != WM_INITDIALOG) return FALSE;
    self = reinterpret_cast<CDialog*>(lParam);
    self->Bind(hwnd);
  }
  // Saved and restored because a handler may send the dialog another message: the nested call
  // would otherwise leave its own flag as the answer for the outer one.
  bool outerDefaulted = self->m_defaulted;
  self->m_defaulted = false;
  LRESULT result = self->WindowProc(msg, wParam, lParam);
  bool defaulted = self->m_defaulted;
  self->m_defaulted = outerDefaulted;
  if (msg == WM_NCDESTROY) {
    self->Unbind();
    self->PostNcDestroy();
    return FALSE;
  }
  if (defaulted) return FALSE;
  if (AnswersThroughResult(msg)) return static_cast<INT_PTR>(result);
  ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Nothing is forwarded: the flag makes StaticDialogProc return FALSE, which tells the dialog
  // manager to act itself.
  m_defaulted = true;
  return 0;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog();
  if (msg == WM_CLOSE) {
    OnCancel();
    return 0;
  }
  // The OK and Cancel commands, from a button, a key or the dialog's frame.
  bool command = msg == WM_COMMAND && (lParam == 0 || HIWORD(wParam) == BN_CLICKED);
  if (command && LOWORD(wParam) == IDOK) {
    OnOK();
    return 0;
  }
  if (command && LOWORD(wParam) == IDCANCEL) {
    OnCancel();
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CDialog::OnInitDialog() {
  ExecuteDialogInit(m_hWnd, m_templateId);
  UpdateData(false);
  return TRUE;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_failed;
}

void CDialog::OnOK() {
  // A failed exchange keeps the dialog open.
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  m_result = result;
  m_running = false;
}

bool CDialog::PreTranslateMessage(MSG* msg) { return m_hWnd && ::IsDialogMessageW(m_hWnd, msg); }

INT_PTR CDialog::DoModal() {
  CWinApp* app = AfxGetApp();
  HWND owner =
      m_parent ? m_parent->m_hWnd : (app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr);
  // Both are set before creation because OnInitDialog runs inside CreateDialogParamW and may call
  // EndDialog; set afterwards, they would undo its result.
  m_running = true;
  m_result = IDCANCEL;
  HWND hwnd = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId),
                                   owner, StaticDialogProc, reinterpret_cast<LPARAM>(this));
  if (!hwnd) {
    TRUNDLE_TRACE_FAILURE("CreateDialogParamW", GetLastError());
    m_running = false;
    return -1;
  }
  // An owner that was already disabled, perhaps by another dialog, must stay so afterwards.
  bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
  if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
  // OnInitDialog may already have ended the dialog.
  if (m_running) ::ShowWindow(hwnd, SW_SHOW);

  CMessageLoop fallback;
  CMessageLoop& loop = app ? app->Loop() : fallback;
  loop.AddMessageFilter(this);
  loop.RunWhile(&m_running);
  loop.RemoveMessageFilter(this);

  // Give the activation back before the dialog goes.
  if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
  if (owner && ::GetActiveWindow() == hwnd) ::SetActiveWindow(owner);
  ::DestroyWindow(hwnd);
  return m_result;
}
