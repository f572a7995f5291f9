#include "DocTemplate_win.h"

#include "WinApp_win.h"

CDocument* CSingleDocTemplate::OpenNewDocument() {
  m_document.reset(m_newDocument());
  if (!m_document) return nullptr;
  CFrameWnd* frame = m_newFrame();
  if (!frame) return nullptr;
  CCreateContext context;
  context.document = m_document.get();
  context.newView = m_newView;
  CWinApp* app = AfxGetApp();
  // The frame is the main window from its creation on, as its WM_CREATE may
  // already need it.
  if (app) app->m_pMainWnd = frame;
  if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW, &context)) {
    // A frame whose window never existed is not deleted by its WM_NCDESTROY.
    if (!frame->m_hWnd && app && app->m_pMainWnd == frame) app->m_pMainWnd = nullptr;
    if (!frame->m_hWnd) delete frame;
    return nullptr;
  }
  if (!m_document->OnNewDocument()) {
    frame->DestroyWindow();
    return nullptr;
  }
  if (CView* view = frame->GetActiveView()) view->OnInitialUpdate();
  return m_document.get();
}
