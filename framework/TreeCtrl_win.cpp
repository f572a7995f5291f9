/*
 * Fills in the structures behind the tree's item calls. Item data and text go through a TVITEMW
 * whose mask names the fields that count, and a failed read gives 0 or an empty string.
 */
#include "TreeCtrl_win.h"

HTREEITEM CTreeCtrl::InsertItem(const wchar_t* text, int image, int selectedImage, int children,
                                LPARAM data, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  insert.item.pszText = const_cast<wchar_t*>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.cChildren = children;
  insert.item.lParam = data;
  return InsertItem(insert);
}

bool CTreeCtrl::SetItemData(HTREEITEM item, LPARAM data) {
  TVITEMW tv = {};
  tv.mask = TVIF_PARAM | TVIF_HANDLE;
  tv.hItem = item;
  tv.lParam = data;
  return SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMW tv = {};
  tv.mask = TVIF_PARAM | TVIF_HANDLE;
  tv.hItem = item;
  // A result of 0 can mean a failed read or stored data of 0.
  return SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)) ? tv.lParam : 0;
}

std::wstring CTreeCtrl::GetItemText(HTREEITEM item) const {
  wchar_t buffer[MAX_PATH] = {};
  TVITEMW tv = {};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = item;
  tv.pszText = buffer;
  // The size counts the terminator, so text beyond 259 characters is cut.
  tv.cchTextMax = MAX_PATH;
  return SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)) ? std::wstring(buffer)
                                                                     : std::wstring();
}

// The message takes its item from the start of the same RECT it fills, so the handle is written
// there first. Returns false for an item under a collapsed parent; rect then holds no rectangle.
bool CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) const {
  *reinterpret_cast<HTREEITEM*>(rect) = item;
  return SendMessage(TVM_GETITEMRECT, textOnly ? TRUE : FALSE, reinterpret_cast<LPARAM>(rect)) != 0;
}
