/*
 * Places a view over the frame's client area and supplies the default window class for it.
 */
#include "View_win.h"

#include "FrameWnd_win.h"

const wchar_t* CView::ViewClassName() const {
  static const wchar_t kClass[] = L"TrundleFrameworkView";
  RegisterFrameworkClass(kClass, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr,
                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  return kClass;
}

bool CView::Create(CFrameWnd* frame, CDocument* document, UINT id) {
  // Set before CreateEx, since messages can reach the view while its window is being created.
  m_frame = frame;
  m_document = document;
  RECT client;
  ::GetClientRect(frame->m_hWnd, &client);
  return CreateEx(0, ViewClassName(), L"", ViewStyle(), 0, 0, client.right, client.bottom,
                  frame->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}
