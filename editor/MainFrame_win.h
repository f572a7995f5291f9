// The editor's main frame: the command bar with menu 128 and tool bar 128,
// the list view below it. Minimizing closes the editor, after offering to
// save unsaved changes; a close asks the same, and may be cancelled.
#pragma once

#include "CommandBar_win.h"
#include "EditorState_win.h"
#include "FrameWnd_win.h"
#include "RuleStatus_win.h"

class CMainFrame : public CFrameWnd {
 public:
  // Sets up the editor's shared state (the event "Trundle_Settings", the
  // settings file, the exclusion list) before any window exists.
  CMainFrame();

  const EditorState& State() const { return m_state; }

 protected:
  bool PreCreateWindow(CREATESTRUCTW& cs) override { return CFrameWnd::PreCreateWindow(cs); }
  int OnCreate(CREATESTRUCTW* cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  // With unsaved changes: Yes saves, then closes (a failed save keeps the
  // editor open), No closes, Cancel keeps editing.
  void OnClose() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  EditorState m_state;
  CCommandBar m_commandBar;
  CRuleStatus m_ruleStatus;
  bool m_closeAnswered = false;  // the minimize handling has asked already
};
