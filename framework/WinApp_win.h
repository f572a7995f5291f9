// The application object: one per program, constructed before the entry
// point. Main runs the program: single-instance check, InitInstance, the
// message loop, ExitInstance.
#pragma once

#include <windows.h>

#include <memory>

#include "CmdTarget_win.h"
#include "DocTemplate_win.h"
#include "MessageLoop_win.h"
#include "Wnd_win.h"

class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  // The program: called from wWinMain.
  int Main(HINSTANCE instance, int showCommand);

  // Start-up; false ends the program before its message loop.
  virtual bool InitInstance() { return true; }
  virtual int ExitInstance() { return m_exitCode; }

  void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
  // The standard start: a new, empty document. False on failure.
  bool OnFileNew();

  CMessageLoop& Loop() { return m_loop; }

  HINSTANCE m_hInstance = nullptr;
  int m_nCmdShow = SW_SHOWDEFAULT;
  CWnd* m_pMainWnd = nullptr;
  // The name under which the program keeps settings; the framework only
  // records it.
  void SetRegistryKey(const wchar_t* key) { m_registryKey = key; }

 protected:
  // Instances of the program that may run at the same time.
  bool m_singleInstance = true;

 private:
  CMessageLoop m_loop;
  std::unique_ptr<CSingleDocTemplate> m_docTemplate;
  const wchar_t* m_registryKey = L"";
  int m_exitCode = 0;
};

CWinApp* AfxGetApp();
// Whether dialogs re-lay themselves out for the screen's shape; off until
// the program switches it on.
void EnableDialogRelayout(bool enable);
bool DialogRelayoutEnabled();
