// The item list's rows in row order, each holding its record by value (its
// text is made when asked for), with the one selected and the one focused
// row (-1: none). The row
// states move as a list moves them: with their row when rows go in above
// them or trade places, and away with a removed row, whose focus passes to
// the row that takes its place.
#pragma once

#include <memory_resource>
#include <string>
#include <vector>

#include "ItemRecord.h"

class ItemRows {
 public:
  explicit ItemRows(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : m_rows(memory) {}

  int Count() const { return static_cast<int>(m_rows.size()); }
  // The row's text, made from its record; empty when there is no such row.
  std::u16string Text(int row) const;
  // The row's record, or null when there is no such row.
  const ItemRecord* Record(int row) const;
  int Selected() const { return m_selected; }
  int Focused() const { return m_focused; }

  // The states as the user left them in the control; a row out of range is
  // none.
  void SetStates(int selected, int focused);
  // Room for count rows in all, so that a run of inserts allocates once.
  bool Reserve(size_t count);
  // Inserts row at index (0 to Count()); false when it could not be stored,
  // and then nothing changed.
  bool Insert(int index, const ItemRecord& record);
  // Takes records as the rows when there are none yet and they use the rows'
  // memory; false, and nothing changed, otherwise.
  bool Take(std::pmr::vector<ItemRecord>&& records);
  std::pmr::memory_resource* Memory() const { return m_rows.get_allocator().resource(); }
  void Remove(int row);
  // Gives the row a new record; its states stay.
  void Replace(int row, const ItemRecord& record);
  // Exchanges rows i and i + 1; the selection travels with its row.
  void Swap(int i);

 private:
  bool Valid(int row) const { return row >= 0 && row < Count(); }

  std::pmr::vector<ItemRecord> m_rows;
  int m_selected = -1;
  int m_focused = -1;
};
