// Rows kept in a vector, for the list rules' tests. Owns the blocks left in
// it at the end, as the editor's process does.
#pragma once

#include <string>
#include <vector>

#include "ItemRows.h"

class VectorRows : public ItemRows {
 public:
  struct Row {
    std::u16string text;
    ItemRecord* block;
    bool selected;
  };
  std::vector<Row> rows;
  // Makes Insert refuse before it touches the rows; a refused block stays with the caller.
  bool failInserts = false;

  ~VectorRows() override {
    for (Row& r : rows) delete r.block;
  }
  int Count() const override { return static_cast<int>(rows.size()); }
  bool Insert(int index, const std::u16string& text, ItemRecord* block) override {
    // An index equal to Count() appends: with 3 rows, 0 to 3 are accepted and 4 is refused.
    if (failInserts || index < 0 || index > Count()) return false;
    rows.insert(rows.begin() + index, Row{text, block, false});
    return true;
  }
  // Drops the row but does not delete its block, so the caller must have taken the block first.
  // Later rows move down by one.
  void Remove(int row) override { rows.erase(rows.begin() + row); }
  std::u16string Text(int row) const override { return rows[static_cast<size_t>(row)].text; }
  void SetText(int row, const std::u16string& text) override {
    rows[static_cast<size_t>(row)].text = text;
  }
  // Answers null for a row out of range; the other accessors index directly and need a valid row.
  ItemRecord* Block(int row) const override {
    return row >= 0 && row < Count() ? rows[static_cast<size_t>(row)].block : nullptr;
  }
  // The block held before is not deleted.
  void SetBlock(int row, ItemRecord* block) override {
    rows[static_cast<size_t>(row)].block = block;
  }
  bool Selected(int row) const override { return rows[static_cast<size_t>(row)].selected; }
  void SetSelected(int row, bool selected) override {
    rows[static_cast<size_t>(row)].selected = selected;
  }
  int FirstSelected() const override {
    for (int i = 0; i < Count(); ++i) {
      if (rows[static_cast<size_t>(i)].selected) return i;
    }
    return -1;
  }
};
