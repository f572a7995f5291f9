// The single-document template: makes the one document, its frame and its
// view, in that order, from the resource number of the frame.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "Document_win.h"
#include "FrameWnd_win.h"
#include "View_win.h"

class CSingleDocTemplate {
 public:
  CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                     std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView)
      : m_resourceId(resourceId),
        m_newDocument(std::move(newDocument)),
        m_newFrame(std::move(newFrame)),
        m_newView(std::move(newView)) {}

  template <class Doc, class Frame, class View>
  static std::unique_ptr<CSingleDocTemplate> Make(UINT resourceId) {
    return std::make_unique<CSingleDocTemplate>(
        resourceId, [] { return new Doc; }, [] { return new Frame; }, [] { return new View; });
  }

  // A new document: creates the document, the frame (which creates the view),
  // runs OnNewDocument and the view's initial update. Null on failure.
  CDocument* OpenNewDocument();
  CDocument* GetDocument() const { return m_document.get(); }

 private:
  UINT m_resourceId;
  std::function<CDocument*()> m_newDocument;
  std::function<CFrameWnd*()> m_newFrame;
  std::function<CView*()> m_newView;
  std::unique_ptr<CDocument> m_document;
};
