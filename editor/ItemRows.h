// What the list rules need of the rows that show the items: per row a text,
// a block holding the row's record, and a selected state. The editor's list
// view provides them; the tests use a plain vector.
#pragma once

#include <string>

#include "ItemRecord.h"

class ItemRows {
 public:
  virtual ~ItemRows() = default;
  virtual int Count() const = 0;
  // Inserts a row with its text and block at index; false when it failed.
  virtual bool Insert(int index, const std::u16string& text, ItemRecord* block) = 0;
  // Removes the row; its block is the caller's to free.
  virtual void Remove(int row) = 0;
  virtual std::u16string Text(int row) const = 0;
  virtual void SetText(int row, const std::u16string& text) = 0;
  // The row's block, or null when there is no such row.
  virtual ItemRecord* Block(int row) const = 0;
  virtual void SetBlock(int row, ItemRecord* block) = 0;
  virtual bool Selected(int row) const = 0;
  virtual void SetSelected(int row, bool selected) = 0;
  // The first selected row, or -1.
  virtual int FirstSelected() const = 0;
  // Around a run of inserts: the rows may reach the screen together at the
  // end of the run.
  virtual void BeginInserts() {}
  virtual void EndInserts() {}
};
