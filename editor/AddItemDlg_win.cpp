#include "AddItemDlg_win.h"

#include <cstring>

#include "EditorState_win.h"
#include "ItemInput.h"
#include "Pickers_win.h"
#include "WaitCursor_win.h"
#include "WideText_win.h"

namespace {
constexpr UINT kCheckMessageStyle = MB_OK | MB_ICONSTOP | MB_TOPMOST;  // 0x40010

// A pattern field as a terminated text: at most its 260 units.
std::u16string FieldText(const char16_t (&field)[kFieldUnits]) {
  return std::u16string(PatternText(field));
}
}  // namespace

CAddItemDlg::CAddItemDlg(const ExclusionList* exclusions, CWnd* parent)
    : CDialog(IDD, parent), m_exclusions(exclusions) {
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
    box.SetWindowText(win32::Wide(DecimalText(value)));
  } else {
    box.SetCurSel(0);
  }
}

BOOL CAddItemDlg::OnInitDialog() {
  CWaitCursor wait;
  CDialog::OnInitDialog();
  if (m_item.marker != kItemMarker) std::memset(&m_item, 0, sizeof m_item);

  static const ExclusionList kNone;
  FillProcessList(m_processCombo, m_exclusions ? *m_exclusions : kNone);
  if (m_catchAll) m_processCombo.EnableWindow(FALSE);
  if (m_item.processPattern[0] != u'\0') {
    m_processCombo.SetWindowText(win32::Wide(FieldText(m_item.processPattern)));
  } else {
    m_processCombo.SetCurSel(0);
  }

  FillWindowList(m_windowCombo);
  if (m_catchAll) m_windowCombo.EnableWindow(FALSE);
  if (m_item.windowPattern[0] != u'\0') {
    m_windowCombo.SetWindowText(win32::Wide(FieldText(m_item.windowPattern)));
  } else {
    m_windowCombo.SetCurSel(0);
  }

  m_rotationCombo.SetCurSel(static_cast<int>(m_item.rotationAction));
  if (m_item.cwKeyCode != 0)
    m_cwKeyEdit.SetWindowText(win32::Wide(KeyText(m_item.cwKeyCode, m_item.cwKeyData)));
  if (m_item.ccwKeyCode != 0)
    m_ccwKeyEdit.SetWindowText(win32::Wide(KeyText(m_item.ccwKeyCode, m_item.ccwKeyData)));
  ShowNumber(m_minRepeatCombo, m_item.minRepeatTime);
  m_touchCombo.SetCurSel(static_cast<int>(m_item.touchMode));
  ShowNumber(m_autoRepeatCombo, m_item.autoRepeat);

  m_layout.Open(m_hWnd);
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
  if (CaptureKey(msg, m_cwKeyEdit, m_ccwKeyEdit, m_item, m_heldShift)) return true;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CAddItemDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) {
    m_layout.Apply();
    return 0;
  }
  if (msg == WM_GETMINMAXINFO && m_layout.LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam)))
    return 0;
  return CDialog::WindowProc(msg, wParam, lParam);
}
