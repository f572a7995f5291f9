/*
 * Runs a program from start to exit code and keeps the application pointer that AfxGetApp returns.
 * Main lets a second start end early, prepares the common controls, then calls InitInstance, the
 * loop and ExitInstance in that order.
 */
#include "WinApp_win.h"

#include <commctrl.h>

#include "FrameWnd_win.h"
#include "SingleInstance_win.h"

namespace {
CWinApp* theApplication = nullptr;
// How long a second start looks for the running instance's window.
constexpr int kFindAttempts = 40;
// 40 attempts at 250 ms make about 10 seconds before a start that finds no window goes on.
constexpr DWORD kFindIntervalMs = 250;

bool dialogRelayout = false;
}  // namespace

CWinApp* AfxGetApp() { return theApplication; }
void EnableDialogRelayout(bool enable) { dialogRelayout = enable; }
bool DialogRelayoutEnabled() { return dialogRelayout; }

CWinApp::CWinApp() { theApplication = this; }

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
  m_docTemplate = std::move(docTemplate);
}

bool CWinApp::OnFileNew() { return m_docTemplate && m_docTemplate->OpenNewDocument() != nullptr; }

int CWinApp::Main(HINSTANCE instance, int showCommand) {
  m_hInstance = instance;
  m_nCmdShow = showCommand;
  // Lives until Main returns, so the mutex handle is held for the whole run.
  CSingleInstance single;
  if (m_singleInstance && !single.Claim(kFrameClassName, kFindAttempts, kFindIntervalMs)) return 0;

  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
  ::InitCommonControlsEx(&controls);

  if (!InitInstance()) {
    if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->DestroyWindow();
    return ExitInstance();
  }
  // Stored first because the base ExitInstance returns it.
  m_exitCode = m_loop.Run();
  int result = ExitInstance();
  // The document goes with the program.
  m_docTemplate.reset();
  return result;
}
