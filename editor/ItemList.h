// The rules of the item list: where records go in, which rows may move or
// go, the catch-all row that stays last, and whether the list differs from
// what was last loaded or saved. The list holds its rows (ItemRows); the
// editor's list view only shows them.
#pragma once

#include <memory_resource>
#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemRecord.h"
#include "ItemRows.h"

constexpr int AppendPosition = -2;
constexpr int BeforeLastPosition = -1;

class ItemList {
 public:
  explicit ItemList(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : m_rows(memory) {}

  const ItemRows& Rows() const { return m_rows; }
  // The states the user gave the rows in the control.
  void SetStates(int selected, int focused) { m_rows.SetStates(selected, focused); }
  // The list shown differs from what was last loaded or saved.
  bool Modified() const { return m_modified; }
  // After a complete save.
  void MarkSaved() { m_modified = false; }

  // position >= 0 overwrites that row; AppendPosition adds a row at the end;
  // BeforeLastPosition adds one above the last row (any other negative value
  // appends). Records without the marker are refused.
  void StoreItem(int position, const ItemRecord& record);
  // StoreItem of each record in order at AppendPosition or
  // BeforeLastPosition, in one pass that counts the rows once.
  void StoreItems(int position, const ItemRecord* records, size_t count);
  int FirstSelectedRow() const { return m_rows.Selected(); }
  // Exchanges rows i and i + 1 with their selected states; refuses at the
  // ends and for catch-all rows.
  bool SwapRows(int i);
  bool ListHasCatchAll() const;
  // The record of row, or null when the row has none or no valid record.
  const ItemRecord* ValidRecord(int row) const;

  // The commands without their dialog. Each leaves the row it acted on
  // selected and focused: the new row, the edited row, the moved row, the
  // row that took a deleted row's place.
  // New: the record goes in above the last row.
  void AddItem(const ItemRecord& record);
  // Edit: the record replaces the row's.
  void EditItem(int row, const ItemRecord& record);
  void MoveUp();
  void MoveDown();
  // Deletes the selected row unless it is a catch-all.
  void DeleteSelected();

  // Fills the list from the records of the settings file in order, adds the
  // default record when none is a catch-all; the list counts as unchanged.
  // The first row is selected and focused, so that the keys act from there.
  void Load(const std::vector<ItemRecord>& records);
  // Load of the records of a settings file, read once into the rows.
  void LoadFile(FileAccess& files, std::u16string_view path);
  // The valid records of the rows in row order, as they are saved.
  std::vector<ItemRecord> RecordsToSave() const;

 private:
  bool Movable(int row) const;
  // The row is the one the user is on: selected and focused.
  void ActOn(int row) { m_rows.SetStates(row, row); }
  // After a load: the first row acted on, and nothing modified.
  void Loaded();
  // Adds a row for a valid record at index; false when nothing was added.
  bool InsertRow(int index, const ItemRecord& record);
  ItemRows m_rows;
  bool m_modified = false;
};
