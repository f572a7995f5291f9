#include "MainFrame_win.h"

#include <string_view>

#include "EditorResources.h"
#include "TrundleSettingsView_win.h"

// The agent, the uninstaller and the tests find the editor by its frame's class.
static_assert(std::wstring_view(kFrameClassName) == std::wstring_view(kEditorWindowClassW));

namespace {
constexpr UINT kCloseQuestionStyle = MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST;  // 0x40034
constexpr UINT kCloseOrCancelStyle = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_TOPMOST;
constexpr const wchar_t* kCloseQuestion = L"Settings were changed!\nSave changes?";
}  // namespace

CMainFrame::CMainFrame() {
  // Before the editor's own window takes the front.
  m_ruleStatus.RememberFront();
}

int CMainFrame::OnCreate(CREATESTRUCTW* cs) {
  // The base class goes first because the bars need the frame's window; a step that fails ends
  // creation with -1.
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  if (!m_commandBar.Create(this, kStandardToolBarId)) return -1;
  if (!m_commandBar.InsertMenuBar(IDR_MAINFRAME)) return -1;
  if (!m_commandBar.AddAdornments(0)) return -1;
  if (!m_commandBar.LoadToolBar(IDR_MAINFRAME)) return -1;
  m_commandBar.SetBarStyle(m_commandBar.GetBarStyle() | kBarStyleSizeFixed);
  if (!m_ruleStatus.Create(*this)) return -1;
  return 0;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kRuleStatusTimer) {
    m_ruleStatus.Poll(static_cast<CTrundleSettingsView*>(GetActiveView()), m_state);
    return 0;
  }
  if (msg == WM_DESTROY) m_ruleStatus.Destroy();
  if (msg == WM_SYSCOLORCHANGE) {
    // Child windows learn of it only from their parent.
    if (CView* view = GetActiveView()) view->SendMessage(msg, wParam, lParam);
    m_commandBar.SendMessage(msg, wParam, lParam);
  }
  return CFrameWnd::WindowProc(msg, wParam, lParam);
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  if (type != SIZE_MINIMIZED) {
    CFrameWnd::OnSize(type, cx, cy);
    return;
  }
  auto* view = static_cast<CTrundleSettingsView*>(GetActiveView());
  if (view && view->Modified() &&
      ::MessageBoxW(nullptr, kCloseQuestion, kMessageCaption, kCloseQuestionStyle) == IDYES) {
    view->SaveList();
  }
  m_closeAnswered = true;
  PostMessage(WM_CLOSE);
}

void CMainFrame::OnClose() {
  auto* view = static_cast<CTrundleSettingsView*>(GetActiveView());
  if (!m_closeAnswered && view && view->Modified()) {
    switch (::MessageBoxW(m_hWnd, kCloseQuestion, kMessageCaption, kCloseOrCancelStyle)) {
      case IDYES:
        if (!view->SaveList()) return;
        break;
      case IDNO:
        break;
      default:
        return;
    }
  }
  CFrameWnd::OnClose();
}
