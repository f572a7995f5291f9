// The settings editor's application object and entry point.
#include <windows.h>

#include "DocTemplate_win.h"
#include "EditorResources.h"
#include "MainFrame_win.h"
#include "TrundleSettingsDoc_win.h"
#include "TrundleSettingsView_win.h"
#include "WinApp_win.h"

class CTrundleSettingsApp : public CWinApp {
 public:
  bool InitInstance() override {
    SetRegistryKey(L"TrundleSettings");
    auto docTemplate =
        CSingleDocTemplate::Make<CTrundleSettingsDoc, CMainFrame, CTrundleSettingsView>(
            IDR_MAINFRAME);
    if (!docTemplate) return false;
    AddDocTemplate(std::move(docTemplate));
    if (!OnFileNew()) return false;
    EnableDialogRelayout(true);
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return true;
  }
};

CTrundleSettingsApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // Libraries loaded by name come from this program's folder or the system
  // folder only, never from the current folder or the PATH.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  return theApp.Main(instance, showCommand);
}
