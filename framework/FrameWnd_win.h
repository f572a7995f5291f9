// The main frame: a top-level window with the menu, tool bars along its top
// and the view filling the rest. Commands go to the active view first, then
// to the frame, the document and the application. Menu entries of commands
// that nobody handles are shown disabled.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "MessageLoop_win.h"
#include "View_win.h"
#include "Wnd_win.h"

// The window class of every framework frame.
inline constexpr wchar_t kFrameClassName[] = L"TrundleFrameworkFrame";

// What the document template hands to the frame it creates.
struct CCreateContext {
  CDocument* document = nullptr;
  std::function<CView*()> newView;
};

class CFrameWnd : public CWnd, public CMessageFilter {
 public:
  ~CFrameWnd() override;

  // Creates the window from resource id: its title is the first part of
  // string id, its icon is icon id, its keyboard accelerators table id. The
  // menu is left to the derived frame (it may put it elsewhere). The bars
  // and the view are laid out once, when OnCreate has made them.
  bool LoadFrame(UINT resourceId, DWORD style, CCreateContext* context);

  CView* GetActiveView() const { return m_activeView; }
  CDocument* GetActiveDocument() const {
    return m_activeView ? m_activeView->GetDocument() : nullptr;
  }

  // Bars placed along the top, in the order added.
  void AddTopBar(CWnd* bar);
  // A bar along the bottom (a status bar), which sizes itself.
  void SetBottomBar(HWND bar) { m_bottomBar = bar; }
  void RecalcLayout();

  // The whole route of a command: view, frame, document, application.
  bool RouteCommand(UINT id, bool probeOnly) override;

  // Accelerators of the frame, for messages to the frame and its children.
  bool PreTranslateMessage(MSG* msg) override;

 protected:
  // Before the window is created: class, styles, position.
  virtual bool PreCreateWindow(CREATESTRUCTW& cs) { return true; }
  // WM_CREATE: creates the view from the context; -1 fails the creation.
  virtual int OnCreate(CREATESTRUCTW* cs);
  // WM_SIZE: lays out the bars and the view.
  virtual void OnSize(UINT type, int cx, int cy);
  // WM_CLOSE: destroys the frame (and with the main frame the program ends).
  virtual void OnClose();

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }

 private:
  void EnableMenuCommands(HMENU popup);
  bool AnswerToolTip(NMHDR* header);

  CCreateContext* m_context = nullptr;
  CView* m_activeView = nullptr;
  HACCEL m_accelerators = nullptr;
  std::vector<CWnd*> m_topBars;
  HWND m_bottomBar = nullptr;
  bool m_creating = false;  // inside OnCreate
  std::wstring m_tipText;
};
