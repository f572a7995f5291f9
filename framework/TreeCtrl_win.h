// A tree-view control.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "Wnd_win.h"

// Turns a tree-view control's messages into typed calls. Items are known by the HTREEITEM that an
// insert returns, valid until the item is deleted. The class keeps no copy of them, so the state
// lives in the control and m_hWnd must be set first. Null stands for no item, both from a failed
// insert and from a walk that has run out.
class CTreeCtrl : public CWnd {
 public:
  HTREEITEM InsertItem(const TVINSERTSTRUCTW& insert) {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  // Inserts an item with text, images, child count (I_CHILDRENCALLBACK for
  // "ask me") and item data.
  HTREEITEM InsertItem(const wchar_t* text, int image, int selectedImage, int children, LPARAM data,
                       HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  // Deleting TVI_ROOT removes the whole tree in one message.
  bool DeleteAllItems() {
    return SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) != 0;
  }
  bool SetItemData(HTREEITEM item, LPARAM data);
  LPARAM GetItemData(HTREEITEM item) const;
  std::wstring GetItemText(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  bool Expand(HTREEITEM item, UINT code) {
    return SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)) != 0;
  }
  // The item's rectangle; textOnly false gives the whole row.
  bool GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) const;
  // Returns the list used before. The control does not destroy its image lists, so their owner
  // still has to.
  HIMAGELIST SetImageList(HIMAGELIST list, int which) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(list)));
  }
};
