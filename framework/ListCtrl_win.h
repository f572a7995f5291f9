// A list-view control.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "Wnd_win.h"

// Turns a list-view control's messages into typed calls. The class holds no rows or columns
// itself: its inline calls send a message to m_hWnd and cast the reply, so the control is the one
// source of state and the handle must be set first. Rows and columns are numbered from 0, and an
// insert that fails gives -1.
class CListCtrl : public CWnd {
 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  // Inserts a row with text and item data in one call; its index or -1.
  int InsertItem(int index, const wchar_t* text, LPARAM data, int image = I_IMAGECALLBACK);
  int InsertItem(const LVITEMW& item) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }
  bool DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != 0; }
  bool SetItemText(int index, int subItem, const wchar_t* text);
  std::wstring GetItemText(int index, int subItem) const;
  bool SetItemData(int index, LPARAM data);
  LPARAM GetItemData(int index) const;
  bool SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, index, mask));
  }
  // The row start is itself left out: pass -1 to begin with the first row. Gives -1 when nothing
  // fits.
  int GetNextItem(int start, UINT flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, start, MAKELPARAM(flags, 0)));
  }
  int InsertColumn(int index, const LVCOLUMNW& column) {
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
  }
  bool SetColumnWidth(int column, int width) {
    return SendMessage(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0)) != 0;
  }
  DWORD GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
  }
  // A mask of 0 in wParam replaces the whole set, so styles missing from style are switched off.
  void SetExtendedStyle(DWORD style) { SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }
  HIMAGELIST SetImageList(HIMAGELIST list, int which) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(list)));
  }
  // Sorts by compare(data1, data2, sortData).
  bool SortItems(PFNLVCOMPARE compare, LPARAM sortData) {
    // data1 and data2 are the rows' item data, not their indexes.
    return SendMessage(LVM_SORTITEMS, sortData, reinterpret_cast<LPARAM>(compare)) != 0;
  }
  HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
  // Switches drawing off (false) during a long fill and on again.
  void SetRedraw(bool redraw);
};
