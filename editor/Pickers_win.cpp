#include "Pickers_win.h"

#include <tlhelp32.h>

#include <cwchar>
#include <string>

#include "FieldUnits.h"
#include "ItemInput.h"
#include "Owners_win.h"
#include "TextCase.h"
#include "Trace_win.h"
#include "WideText_win.h"

namespace {
constexpr UINT kIgnoredVirtualKey = 0x84;

}  // namespace

bool FillProcessList(CComboBox& box, const ExclusionList& exclusions) {
  box.ResetContent();
  win32::UniqueSnapshot snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) {
    TRUNDLE_TRACE_FAILURE("CreateToolhelp32Snapshot", GetLastError());
    box.AddStringCopy(::GetLastError() == ERROR_NOT_ENOUGH_MEMORY
                          ? L"<no memory (quit some programs)>"
                          : L"<error enuminating processes>");
    ::OutputDebugStringW(L"Unable to create snapshot!\n");
    return false;
  }
  box.AddStringCopy(L"<any process>");
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
       more = ::Process32NextW(snapshot.Get(), &entry)) {
    // A process that is still starting has no name yet.
    if (entry.szExeFile[0] == L'\0') continue;
    for (wchar_t* c = entry.szExeFile; *c; ++c)
      *c = static_cast<wchar_t>(ToLowerUnit(static_cast<char16_t>(*c)));
    if (!IsExcluded(exclusions, win32::UnitsView(entry.szExeFile))) box.AddString(entry.szExeFile);
  }
  return true;
}

void FillWindowList(CComboBox& box) {
  box.ResetContent();
  box.AddStringCopy(L"<any window>");
  ::EnumWindows(AddWindowTitle, reinterpret_cast<LPARAM>(&box));
}

BOOL CALLBACK AddWindowTitle(HWND window, LPARAM lParam) {
  CComboBox& box = *reinterpret_cast<CComboBox*>(lParam);
  wchar_t title[kFieldUnits] = {};
  ::GetWindowTextW(window, title, kFieldUnits);
  if (title[0] == L'\0' || std::wcsstr(title, L"Trundle")) return TRUE;
  if (box.FindStringExact(-1, title) == CB_ERR) box.AddString(title);
  return TRUE;
}

namespace {
void ShowKey(CEdit& edit, uint32_t code, uint32_t data) {
  std::u16string text = code != 0 ? KeyText(code, data) : std::u16string();
  edit.SetWindowText(win32::Wide(text));
}
}  // namespace

bool CaptureKey(const MSG* msg, CEdit& cwKeyEdit, CEdit& ccwKeyEdit, ItemRecord& record,
                HeldShift& shift) {
  if (msg->message != WM_KEYDOWN || msg->wParam == kIgnoredVirtualKey) return false;
  HWND focus = ::GetFocus();
  CEdit* edit = nullptr;
  uint32_t* code = nullptr;
  uint32_t* data = nullptr;
  if (focus && focus == cwKeyEdit.m_hWnd) {
    edit = &cwKeyEdit;
    code = &record.cwKeyCode;
    data = &record.cwKeyData;
  } else if (focus && focus == ccwKeyEdit.m_hWnd) {
    edit = &ccwKeyEdit;
    code = &record.ccwKeyCode;
    data = &record.ccwKeyData;
  } else {
    return false;
  }
  if (msg->wParam == VK_TAB) {
    // Tab and Shift+Tab move on; the Shift of Shift+Tab was no key to send.
    if (shift.edit == focus && ::GetKeyState(VK_SHIFT) < 0) {
      *code = shift.code;
      *data = shift.data;
      ShowKey(*edit, *code, *data);
    }
    shift.edit = nullptr;
    return false;
  }
  if (msg->wParam != VK_SHIFT) {
    shift.edit = nullptr;
  } else if (shift.edit != focus) {
    shift = HeldShift{focus, *code, *data};
  }
  *code = static_cast<uint32_t>(msg->wParam);
  *data = static_cast<uint32_t>(msg->lParam);
  ShowKey(*edit, *code, *data);
  return true;
}
