#include "AddItemDlg_win.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "DialogRelayout_win.h"
#include "EditorState_win.h"
#include "ItemInput.h"
#include "OkButtonPlace.h"
#include "Pickers_win.h"
#include "Trace_win.h"
#include "WaitCursor_win.h"
#include "WinApp_win.h"

namespace {
constexpr UINT kCheckMessageStyle = MB_OK | MB_ICONSTOP | MB_TOPMOST;  // 0x40010

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// A pattern field as a terminated text: at most its 260 units.
std::u16string FieldText(const char16_t (&field)[kPatternUnits]) {
  return std::u16string(PatternText(field));
}
}  // namespace

CAddItemDlg::CAddItemDlg(CWnd* parent) : CDialog(IDD, parent) {
  std::memset(&m_item, 0, sizeof m_item);
}

void CAddItemDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PROCESS, m_processCombo);
  DDX_Control(dx, IDC_WINDOW, m_windowCombo);
  DDX_Control(dx, IDC_ROTATION, m_rotationCombo);
  DDX_Control(dx, IDC_MIN_REPEAT, m_minRepeatCombo);
  DDX_Control(dx, IDC_TOUCH, m_touchCombo);
  DDX_Control(dx, IDC_AUTO_REPEAT, m_autoRepeatCombo);
  DDX_Control(dx, IDC_CW_KEY, m_cwKeyEdit);
  DDX_Control(dx, IDC_CCW_KEY, m_ccwKeyEdit);
}

void CAddItemDlg::ShowNumber(CComboBox& box, uint32_t value) {
  if (value != 0) {
    box.SetWindowText(Wide(DecimalText(value)));
  } else {
    box.SetCurSel(0);
  }
}

BOOL CAddItemDlg::OnInitDialog() {
  CWaitCursor wait;
  CDialog::OnInitDialog();
  if (m_item.marker != kItemMarker) std::memset(&m_item, 0, sizeof m_item);

  FillProcessList(m_processCombo, editorConfiguration.exclusions);
  if (m_catchAll) m_processCombo.EnableWindow(FALSE);
  if (m_item.processPattern[0] != u'\0') {
    m_processCombo.SetWindowText(Wide(FieldText(m_item.processPattern)));
  } else {
    m_processCombo.SetCurSel(0);
  }

  FillWindowList(m_windowCombo);
  if (m_catchAll) m_windowCombo.EnableWindow(FALSE);
  if (m_item.windowPattern[0] != u'\0') {
    m_windowCombo.SetWindowText(Wide(FieldText(m_item.windowPattern)));
  } else {
    m_windowCombo.SetCurSel(0);
  }

  m_rotationCombo.SetCurSel(static_cast<int>(m_item.rotationAction));
  if (m_item.cwKeyCode != 0)
    m_cwKeyEdit.SetWindowText(Wide(KeyText(m_item.cwKeyCode, m_item.cwKeyData)));
  if (m_item.ccwKeyCode != 0)
    m_ccwKeyEdit.SetWindowText(Wide(KeyText(m_item.ccwKeyCode, m_item.ccwKeyData)));
  ShowNumber(m_minRepeatCombo, m_item.minRepeatTime);
  m_touchCombo.SetCurSel(static_cast<int>(m_item.touchMode));
  ShowNumber(m_autoRepeatCombo, m_item.autoRepeat);

  if (!DialogFrameHasDoneButton()) CreateOkButton();
  // A desktop dialog gets no size message as it opens.
  ApplyLayout(true);
  return TRUE;
}

std::u16string CAddItemDlg::BoxText(const CWnd& box) const {
  std::wstring text = box.GetWindowText();
  return std::u16string(text.begin(), text.end());
}

void CAddItemDlg::OnOK() {
  SetPatternText(m_item.processPattern, PatternFromBox(BoxText(m_processCombo)));
  SetPatternText(m_item.windowPattern, PatternFromBox(BoxText(m_windowCombo)));
  m_item.rotationAction = static_cast<uint32_t>(m_rotationCombo.GetCurSel());
  ItemCheck check = CheckItem(m_item, m_catchAll != 0);
  if (check == ItemCheck::NeedPattern) {
    MessageBox(L"Please select a process and/or window!", kMessageCaption, kCheckMessageStyle);
    return;
  }
  if (check == ItemCheck::NeedBothKeys) {
    MessageBox(L"Please select both keys for keypress emulate mode!", kMessageCaption,
               kCheckMessageStyle);
    return;
  }
  m_item.minRepeatTime = LeadingNumber(BoxText(m_minRepeatCombo));
  m_item.autoRepeat = static_cast<uint16_t>(LeadingNumber(BoxText(m_autoRepeatCombo)));
  m_item.touchMode = static_cast<uint16_t>(m_touchCombo.GetCurSel());
  m_item.marker = kItemMarker;
  CDialog::OnOK();
}

bool CAddItemDlg::PreTranslateMessage(MSG* msg) {
  if (CaptureKey(msg, m_cwKeyEdit, m_ccwKeyEdit, m_item)) return true;
  return CDialog::PreTranslateMessage(msg);
}

UINT CAddItemDlg::LayoutForScreen() {
  int width = ::GetSystemMetrics(SM_CXSCREEN);
  int height = ::GetSystemMetrics(SM_CYSCREEN);
  return height > width ? IDD_ADDITEM : IDD_ADDITEM_WIDE;
}

void CAddItemDlg::ApplyLayout(bool opening) {
  // Resizing the dialog from here sends a size message of its own.
  if (m_layingOut) return;
  m_layingOut = true;
  bool relayout = DialogRelayoutEnabled();
  DialogTemplate layout;
  if (LoadDialogTemplate(::GetModuleHandleW(nullptr),
                         relayout ? LayoutForScreen() : static_cast<UINT>(IDD), &layout)) {
    if (relayout) RelayoutDialog(m_hWnd, layout);
    RECT client =
        DialogUnitsToPixels(m_hWnd, DialogUnitsRect{0, 0, layout.rect.cx, layout.rect.cy});
    SIZE needed = {client.right - client.left, client.bottom - client.top};
    if (m_okButton) needed = PlaceOkButton(needed);
    m_neededClient = needed;
    // The desktop dialog is not full-screen: at opening it gets the
    // layout's size; later it only grows to hold the layout.
    FitClient(needed, opening && relayout);
  }
  m_layingOut = false;
}

void CAddItemDlg::CreateOkButton() {
  m_okButton =
      ::CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                        ::GetModuleHandleW(nullptr), nullptr);
  if (!m_okButton) {
    TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
    return;
  }
  ::SendMessageW(m_okButton, WM_SETFONT, ::SendMessageW(m_hWnd, WM_GETFONT, 0, 0), FALSE);
  // In the tab order just before Cancel.
  HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
  HWND before = cancel ? ::GetWindow(cancel, GW_HWNDPREV) : nullptr;
  ::SetWindowPos(m_okButton, before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

SIZE CAddItemDlg::PlaceOkButton(const SIZE& layoutClient) {
  auto inClient = [&](HWND control) {
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return ClientRect{r.left, r.top, r.right, r.bottom};
  };
  HWND cancelButton = ::GetDlgItem(m_hWnd, IDCANCEL);
  if (!cancelButton) {
    TRUNDLE_TRACE_FAILURE("GetDlgItem", GetLastError());
    return layoutClient;
  }
  std::vector<ClientRect> controls;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child != m_okButton) controls.push_back(inClient(child));
  }
  RECT gap = {0, 0, 3, 3};  // dialog units, as the templates keep from the edges
  ::MapDialogRect(m_hWnd, &gap);
  OkButtonPlace place = ::PlaceOkButton(controls, inClient(cancelButton), layoutClient.cx,
                                        layoutClient.cy, gap.right);
  ::SetWindowPos(m_okButton, nullptr, place.button.left, place.button.top, place.button.width(),
                 place.button.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return SIZE{place.clientWidth, place.clientHeight};
}

void CAddItemDlg::FitClient(const SIZE& size, bool exact) {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  LONG width = exact ? size.cx : std::max(size.cx, client.right);
  LONG height = exact ? size.cy : std::max(size.cy, client.bottom);
  if (width == client.right && height == client.bottom) return;
  RECT frame = {0, 0, width, height};
  DWORD style = static_cast<DWORD>(GetStyle());
  DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CAddItemDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) {
    ApplyLayout(false);
    return 0;
  }
  if (msg == WM_GETMINMAXINFO && m_neededClient.cx > 0) {
    // A drag of the frame keeps the whole layout, OK included, in view.
    RECT frame = {0, 0, m_neededClient.cx, m_neededClient.cy};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(GetStyle()), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize.x = frame.right - frame.left;
    limits->ptMinTrackSize.y = frame.bottom - frame.top;
    return 0;
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}
