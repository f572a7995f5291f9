/*
 * Wraps a common-controls image list handle, releasing the list it holds before it creates or
 * loads another.
 */
#include "ImageList_win.h"

#include "Trace_win.h"

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  if (!m_hImageList) TRUNDLE_TRACE_FAILURE("ImageList_Create", GetLastError());
  return m_hImageList != nullptr;
}

bool CImageList::CreateFromBitmap(UINT bitmapId, int cx, COLORREF mask) {
  DeleteImageList();
  // The height comes from the bitmap and the image count from its width: a strip 96 pixels wide
  // with cx 16 gives six images.
  m_hImageList = ImageList_LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmapId), cx,
                                      0, mask, IMAGE_BITMAP, LR_CREATEDIBSECTION);
  if (!m_hImageList) TRUNDLE_TRACE_FAILURE("ImageList_LoadImageW", GetLastError());
  return m_hImageList != nullptr;
}

bool CImageList::Attach(HIMAGELIST list) {
  DeleteImageList();
  m_hImageList = list;
  return list != nullptr;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  // Cleared so that the destructor leaves the list alone; the caller must keep the returned
  // handle.
  m_hImageList = nullptr;
  return list;
}

bool CImageList::DeleteImageList() {
  if (!m_hImageList) return false;
  ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return true;
}
