// A view that is a list-view control (class "SysListView32").
#pragma once

#include "ListCtrl_win.h"
#include "View_win.h"

class CListView : public CView {
 public:
  // The view's own window as a list control.
  CListCtrl& GetListCtrl() { return m_list; }

 protected:
  const wchar_t* ViewClassName() const override { return WC_LISTVIEWW; }
  bool Create(CFrameWnd* frame, CDocument* document, UINT id) override;

 private:
  CListCtrl m_list;  // not bound: only a handle for the list calls
};
