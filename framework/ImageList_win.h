// An image list. It owns its list unless the list was attached; Detach hands
// a list back without destroying it (the shell's system list is never ours).
#pragma once

#include <windows.h>
#include <commctrl.h>

class CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() { DeleteImageList(); }

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }

  bool Create(int cx, int cy, UINT flags, int initial, int grow);
  // Loads bitmap resource id as images cx wide; mask is the transparent colour.
  bool CreateFromBitmap(UINT bitmapId, int cx, COLORREF mask);
  bool Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  bool DeleteImageList();
  int Add(HBITMAP bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, bitmap, mask); }
};
