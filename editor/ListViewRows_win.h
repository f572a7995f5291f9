// The list rules' rows over a list-view control: column 0 holds the text,
// the item data the address of the row's record block.
#pragma once

#include "ItemRows.h"
#include "ListCtrl.h"

class ListViewRows : public ItemRows {
 public:
  explicit ListViewRows(CListCtrl& list) : m_list(list) {}
  int Count() const override { return m_list.GetItemCount(); }
  bool Insert(int index, const std::u16string& text, ItemRecord* block) override;
  void Remove(int row) override { m_list.DeleteItem(row); }
  std::u16string Text(int row) const override;
  void SetText(int row, const std::u16string& text) override;
  ItemRecord* Block(int row) const override;
  void SetBlock(int row, ItemRecord* block) override;
  bool Selected(int row) const override { return m_list.GetItemState(row, LVIS_SELECTED) != 0; }
  void SetSelected(int row, bool selected) override {
    m_list.SetItemState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  int FirstSelected() const override { return m_list.GetNextItem(-1, LVNI_SELECTED); }

 private:
  CListCtrl& m_list;
};
