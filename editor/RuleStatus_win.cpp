#include "RuleStatus_win.h"

#include <commctrl.h>

#include "EditorState_win.h"
#include "FieldUnits.h"
#include "RunningProgram_win.h"
#include "Trace_win.h"
#include "TrundleSettingsView_win.h"
#include "WideText_win.h"

void CRuleStatus::RememberFront() { LookAtFront(); }

bool CRuleStatus::LookAtFront() {
  HWND front = ::GetForegroundWindow();
  if (!front || front == ::GetDesktopWindow() || front == ::GetShellWindow()) return false;
  DWORD processId = 0;
  ::GetWindowThreadProcessId(front, &processId);
  if (!processId || processId == ::GetCurrentProcessId()) return false;
  if (front == m_passedOver.window && processId == m_passedOver.processId) return false;
  wchar_t title[kFieldUnits] = {};
  ::GetWindowTextW(front, title, kFieldUnits);
  std::u16string text(win32::Units(title));
  if (m_seen.seen && front == m_window && text == m_seen.title) return false;
  const std::wstring exePath = win32::ProcessImagePath(processId);
  std::u16string path(exePath.begin(), exePath.end());
  if (IsTrundleProgram(path)) {
    // The agent's hidden window after its menu, another editor, the wheel.
    m_passedOver = {front, processId};
    return false;
  }
  m_window = front;
  m_seen.seen = true;
  m_seen.title = std::move(text);
  m_seen.exePath = std::move(path);
  return true;
}

bool CRuleStatus::Create(CFrameWnd& frame) {
  m_frame = frame.m_hWnd;
  m_bar =
      ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0,
                        0, m_frame, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusBarId)),
                        ::GetModuleHandleW(nullptr), nullptr);
  if (!m_bar) {
    TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
    return false;
  }
  frame.SetBottomBar(m_bar);
  ::SetTimer(m_frame, kRuleStatusTimer, kRuleStatusPeriodMs, nullptr);
  return true;
}

void CRuleStatus::Destroy() {
  if (m_frame) ::KillTimer(m_frame, kRuleStatusTimer);
  // With the frame forgotten, a second call does nothing.
  m_frame = nullptr;
}

void CRuleStatus::Poll(CTrundleSettingsView* view, EditorState& state) {
  bool changed = LookAtFront();
  // The exclusion file is followed as the agent follows it.
  if (++m_polls % kExclusionCheckPolls == 0 && state.ReloadExclusionsIfChanged()) changed = true;
  if (!view || !m_bar) return;
  if (!changed && !m_fresh && view->ListGeneration() == m_generation) return;
  m_fresh = false;
  m_generation = view->ListGeneration();
  WindowMatch why = MatchSeenWindow(view->Rows(), state.Exclusions(), m_seen);
  std::u16string text = RuleStatusText(view->Rows(), m_seen, why);
  if (text != m_text) {
    m_text = std::move(text);
    ::SetWindowTextW(m_bar, win32::Wide(m_text));
  }
  view->MarkGoverningRow(m_seen.seen ? static_cast<int>(why.row) : -1);
}
