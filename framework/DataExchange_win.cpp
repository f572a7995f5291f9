#include "DataExchange.h"

#include "Wnd.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  if (!control.SubclassDlgItem(id, dx->m_dialog)) dx->m_failed = true;
}

void DDX_Text(CDataExchange* dx, int id, std::wstring& value) {
  HWND item = dx->m_dialog->GetDlgItem(id);
  if (!item) {
    dx->m_failed = true;
    return;
  }
  if (dx->m_saveAndValidate) {
    int length = ::GetWindowTextLengthW(item);
    value.assign(static_cast<size_t>(length) + 1, L'\0');
    int got = ::GetWindowTextW(item, value.data(), length + 1);
    value.resize(got > 0 ? static_cast<size_t>(got) : 0);
  } else {
    ::SetWindowTextW(item, value.c_str());
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND item = dx->m_dialog->GetDlgItem(id);
  if (!item) {
    dx->m_failed = true;
    return;
  }
  if (dx->m_saveAndValidate) {
    index = static_cast<int>(::SendMessageW(item, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(item, CB_SETCURSEL, index, 0);
  }
}

void DDX_Check(CDataExchange* dx, int id, int& state) {
  HWND item = dx->m_dialog->GetDlgItem(id);
  if (!item) {
    dx->m_failed = true;
    return;
  }
  if (dx->m_saveAndValidate) {
    state = static_cast<int>(::SendMessageW(item, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageW(item, BM_SETCHECK, state, 0);
  }
}
