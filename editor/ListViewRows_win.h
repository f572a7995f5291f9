// The list rules' rows over a virtual list-view control: the texts and the
// record blocks live in the document's row store, the control asks for the
// texts it shows and keeps the selection. Every change is one update of the
// store and, for inserts and removals, of the control's row count, with the
// selection and focus moved as a list holding its own rows moves them.
#pragma once

#include "ItemRowStore.h"
#include "ItemRows.h"
#include "ListCtrl_win.h"

class ListViewRows : public ItemRows {
 public:
  explicit ListViewRows(CListCtrl& list) : m_list(list) {}
  // The store the rows live in; set before the first row goes in.
  void Attach(ItemRowStore* store) { m_store = store; }

  int Count() const override;
  bool Insert(int index, const std::u16string& text, ItemRecord* block) override;
  void Remove(int row) override;
  std::u16string Text(int row) const override;
  void SetText(int row, const std::u16string& text) override;
  ItemRecord* Block(int row) const override;
  void SetBlock(int row, ItemRecord* block) override;
  bool Selected(int row) const override { return m_list.GetItemState(row, LVIS_SELECTED) != 0; }
  void SetSelected(int row, bool selected) override {
    m_list.SetItemState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  int FirstSelected() const override { return m_list.GetNextItem(-1, LVNI_SELECTED); }
  // Inserts between these reach the control as one change of its count.
  void BeginInserts() override;
  void EndInserts() override;

  // LVN_GETDISPINFOW: the row's text, cut to the caller's buffer, and its
  // block as the item data.
  void GetDisplayInfo(NMLVDISPINFOW& info) const;
  // LVN_ODFINDITEMW: the row whose text begins with the searched text
  // (ignoring case), from the start row on and round; -1 when none.
  int FindRow(const NMLVFINDITEMW& find) const;

 private:
  bool Valid(int row) const;
  // Moves the selection and the focus of the rows from row on by delta.
  void ShiftStates(int row, int delta, int oldCount);
  // Moves the selected and focused states from the rows they were on to
  // the rows they are on now.
  void MoveStates(int selectedBefore, int selectedNow, int focusedBefore, int focusedNow);

  CListCtrl& m_list;
  ItemRowStore* m_store = nullptr;
  // The run of inserts under way: where the selection and the focus were
  // when it began and where the inserts have moved them.
  struct InsertRun {
    int depth = 0;
    int selectedBefore = -1, selected = -1;
    int focusedBefore = -1, focused = -1;
  } m_run;
};
