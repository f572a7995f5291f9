#include "MainFrame_win.h"

#include "EditorResources.h"
#include "EditorState_win.h"
#include "SettingsFiles.h"
#include "TrundleSettingsView_win.h"

namespace {
constexpr UINT kCloseQuestionStyle = MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST;  // 0x40034

// "<folder of the running executable>\no_process.txt".
std::u16string OwnExclusionPath() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ExclusionPathFor(reinterpret_cast<const char16_t*>(path));
}
}  // namespace

CMainFrame::CMainFrame() {
  settingsEvent = ::CreateEventW(nullptr, FALSE, FALSE, kSettingsEventNameW);
  EnsureSettingsFile(PlatformFiles());
  editorConfiguration.exclusionPath = OwnExclusionPath();
  LoadExclusions(editorConfiguration, PlatformFiles(), editorConfiguration.exclusionPath);
  // Before the editor's own window takes the front.
  m_ruleStatus.RememberFront();
}

CMainFrame::~CMainFrame() {
  if (settingsEvent && settingsEvent != INVALID_HANDLE_VALUE) ::CloseHandle(settingsEvent);
  settingsEvent = INVALID_HANDLE_VALUE;
  FreeConfiguration(editorConfiguration);
}

int CMainFrame::OnCreate(CREATESTRUCTW* cs) {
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
    m_ruleStatus.Poll(static_cast<CTrundleSettingsView*>(GetActiveView()));
    return 0;
  }
  if (msg == WM_DESTROY) m_ruleStatus.Destroy();
  return CFrameWnd::WindowProc(msg, wParam, lParam);
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  if (type != SIZE_MINIMIZED) {
    CFrameWnd::OnSize(type, cx, cy);
    return;
  }
  if (settingsModified && ::MessageBoxW(nullptr, L"Settings were changed!\nSave changes?",
                                        kMessageCaption, kCloseQuestionStyle) == IDYES) {
    if (auto* view = static_cast<CTrundleSettingsView*>(GetActiveView())) view->SaveList();
  }
  PostMessage(WM_CLOSE);
}
