/*
 * Cuts a bitmap resource into images of equal width and returns them as a masked list that the
 * caller owns, or null on failure.
 */
#include "MaskedImages_win.h"

#include "Owners_win.h"
#include "Trace_win.h"

HIMAGELIST LoadMaskedImages(UINT bitmapId, int cx, int grow, COLORREF mask) {
  win32::UniqueBitmap bitmap(
      static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmapId),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) {
    TRUNDLE_TRACE_FAILURE("LoadImageW", GetLastError());
    return nullptr;
  }
  BITMAP info = {};
  ::GetObjectW(bitmap.Get(), sizeof info, &info);
  HIMAGELIST list = nullptr;
  // The test keeps the division valid and ensures at least one image; 96 pixels with cx 32 give 3.
  if (cx > 0 && info.bmWidth >= cx) {
    list = ImageList_Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, info.bmWidth / cx, grow);
    if (!list) TRUNDLE_TRACE_FAILURE("ImageList_Create", GetLastError());
    if (list && ImageList_AddMasked(list, bitmap.Get(), mask) < 0) {
      TRUNDLE_TRACE_FAILURE("ImageList_AddMasked", GetLastError());
      ImageList_Destroy(list);
      list = nullptr;
    }
  }
  return list;
}
