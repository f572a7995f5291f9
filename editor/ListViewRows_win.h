// The item list's rows shown in a virtual list-view control: the control
// asks for the texts it shows, and after every change of the list it is
// given the list's row count and the list's selected and focused rows.
#pragma once

#include "ItemList.h"
#include "ListCtrl_win.h"

class ListViewRows {
 public:
  ListViewRows(CListCtrl& list, ItemList& items) : m_list(list), m_items(items) {}

  // Before a command: the selection and focus the user gave the control.
  void TakeStates();
  // After a change: the control shows the list's count, states and texts.
  void Show();

  // LVN_GETDISPINFOW: the row's text, cut to the caller's buffer, and the
  // address of its record as the item data.
  void GetDisplayInfo(NMLVDISPINFOW& info) const;
  // LVN_ODFINDITEMW: the row whose text begins with the searched text
  // (ignoring case), from the start row on and round; -1 when none.
  int FindRow(const NMLVFINDITEMW& find) const;

 private:
  CListCtrl& m_list;
  ItemList& m_items;
};
