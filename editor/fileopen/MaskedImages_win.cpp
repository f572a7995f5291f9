#include "MaskedImages.h"

HIMAGELIST LoadMaskedImages(UINT bitmapId, int cx, int grow, COLORREF mask) {
  HBITMAP bitmap =
      static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmapId),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap) return nullptr;
  BITMAP info = {};
  ::GetObjectW(bitmap, sizeof info, &info);
  HIMAGELIST list = nullptr;
  if (cx > 0 && info.bmWidth >= cx) {
    list = ImageList_Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, info.bmWidth / cx, grow);
    if (list && ImageList_AddMasked(list, bitmap, mask) < 0) {
      ImageList_Destroy(list);
      list = nullptr;
    }
  }
  ::DeleteObject(bitmap);
  return list;
}
