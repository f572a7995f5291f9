/*
 * Translates item operations into list-view messages, mostly by filling a zeroed LVITEMW whose
 * mask names the fields that count.
 */
#include "ListCtrl_win.h"

int CListCtrl::InsertItem(int index, const wchar_t* text, LPARAM data, int image) {
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(text);
  item.lParam = data;
  // Without LVIF_IMAGE the control ignores iImage, so I_IMAGECALLBACK here means that no image is
  // set.
  if (image != I_IMAGECALLBACK) {
    item.mask |= LVIF_IMAGE;
    item.iImage = image;
  }
  return InsertItem(item);
}

bool CListCtrl::SetItemText(int index, int subItem, const wchar_t* text) {
  LVITEMW item = {};
  item.iSubItem = subItem;
  item.pszText = const_cast<wchar_t*>(text);
  return SendMessage(LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)) != 0;
}

std::wstring CListCtrl::GetItemText(int index, int subItem) const {
  std::wstring text(256, L'\0');
  for (;;) {
    LVITEMW item = {};
    item.iSubItem = subItem;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    int length =
        static_cast<int>(SendMessage(LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)));
    // A truncated copy reports size - 1 characters, so only a shorter result proves the text
    // complete: 254 characters fit the first buffer, while 255 double it to 512 and ask again.
    if (length < static_cast<int>(text.size()) - 1) {
      text.resize(static_cast<size_t>(length));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

bool CListCtrl::SetItemData(int index, LPARAM data) {
  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = data;
  return SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

LPARAM CListCtrl::GetItemData(int index) const {
  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // A failed query gives 0, just like an item whose data is 0.
  return SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

bool CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMW item = {};
  item.state = state;
  // Only state bits that are set in mask change.
  item.stateMask = mask;
  return SendMessage(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item)) != 0;
}

void CListCtrl::SetRedraw(bool redraw) {
  SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE);
  // Turning redraw on does not repaint by itself, so the whole list is invalidated to show what
  // changed meanwhile.
  if (redraw) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
