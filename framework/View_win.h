// A view: the child window that fills the frame's client area and shows the
// document. The frame routes commands to its active view first.
#pragma once

#include "Document_win.h"
#include "Wnd_win.h"

class CFrameWnd;

class CView : public CWnd {
 public:
  CDocument* GetDocument() const { return m_document; }
  CFrameWnd* GetParentFrame() const { return m_frame; }

  // Creates the view's window as a child of the frame.
  virtual bool Create(CFrameWnd* frame, CDocument* document, UINT id);
  // Called once after the frame and the view exist and the document is new.
  virtual void OnInitialUpdate() {}

 protected:
  // The window class and styles of the view's window.
  virtual const wchar_t* ViewClassName() const;
  virtual DWORD ViewStyle() const { return WS_CHILD | WS_VISIBLE | WS_BORDER; }
  // Views are made by the document template and delete themselves.
  void PostNcDestroy() override { delete this; }

  CDocument* m_document = nullptr;
  CFrameWnd* m_frame = nullptr;
};
