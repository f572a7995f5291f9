#include "Dialog.h"

#include "DialogInit.h"
#include "WinApp.h"

CDialog::~CDialog() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CDialog* self = static_cast<CDialog*>(FromHandle(hwnd));
  if (!self) {
    if (msg != WM_INITDIALOG) return FALSE;
    self = reinterpret_cast<CDialog*>(lParam);
    self->Bind(hwnd);
  }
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
  switch (msg) {
    // These answer through the procedure's result, not DWLP_MSGRESULT.
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return static_cast<INT_PTR>(result);
    default:
      break;
  }
  ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  m_defaulted = true;
  return 0;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_CLOSE:
      OnCancel();
      return 0;
    case WM_COMMAND:
      if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
          OnOK();
          return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
          OnCancel();
          return 0;
        }
      }
      break;
    default:
      break;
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
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  m_result = result;
  m_running = false;
}

bool CDialog::PreTranslateMessage(MSG* msg) {
  return m_hWnd && ::IsDialogMessageW(m_hWnd, msg);
}

INT_PTR CDialog::DoModal() {
  CWinApp* app = AfxGetApp();
  HWND owner = m_parent ? m_parent->m_hWnd : (app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr);
  m_running = true;
  m_result = IDCANCEL;
  HWND hwnd = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), owner,
                                   StaticDialogProc, reinterpret_cast<LPARAM>(this));
  if (!hwnd) {
    m_running = false;
    return -1;
  }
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
