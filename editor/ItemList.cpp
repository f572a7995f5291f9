/*
 * Keeps each row's text and record in step: a row's record lives in a heap block, and its text is
 * built afresh from the record whenever one is stored. New rows go through InsertRow, existing
 * ones are overwritten in place, and both ways refuse a record that IsValidRecord rejects. Moving
 * and deleting first ask Movable, which holds back catch-all rows and rows without a valid record.
 */
#include "ItemList.h"

#include <new>

#include "ItemRowText.h"

const ItemRecord* ItemList::ValidRecord(int row) const {
  const ItemRecord* block = m_rows.Block(row);
  return IsValidRecord(block) ? block : nullptr;
}

void ItemList::StoreItem(int position, const ItemRecord& record) {
  if (position >= 0) {
    if (!IsValidRecord(&record)) return;
    // A position past the last row has no block, so the call changes nothing there.
    ItemRecord* block = m_rows.Block(position);
    if (!block) return;
    *block = record;
    m_rows.SetText(position, ItemRowText(record));
    m_modified = true;
    return;
  }
  StoreItems(position, &record, 1);
}

void ItemList::StoreItems(int position, const ItemRecord* records, size_t count) {
  int n = m_rows.Count();
  m_rows.BeginInserts();
  for (size_t i = 0; i < count; ++i) {
    // With 3 rows and BeforeLastPosition, two records go to index 2 and then 3, in order above the
    // old last row. In an empty list the first record becomes the last row, so later ones land
    // above it.
    int index = (position == BeforeLastPosition && n > 0) ? n - 1 : n;
    if (InsertRow(index, records[i])) {
      ++n;
      m_modified = true;
    }
  }
  m_rows.EndInserts();
}

bool ItemList::InsertRow(int index, const ItemRecord& record) {
  if (!IsValidRecord(&record)) return false;
  ItemRecord* block = new (std::nothrow) ItemRecord(record);
  if (!block) return false;
  // The row takes over the block only when the insert succeeds; otherwise it must be freed here.
  if (!m_rows.Insert(index, ItemRowText(record), block)) {
    delete block;
    return false;
  }
  return true;
}

bool ItemList::Movable(int row) const {
  const ItemRecord* record = ValidRecord(row);
  return record && !IsCatchAll(*record);
}

bool ItemList::SwapRows(int i) {
  int n = m_rows.Count();
  // The last row has no partner below it. MoveUp on row 0 arrives here as -1 and is refused.
  if (n < 2 || i < 0 || i >= n - 1) return false;
  if (!Movable(i) || !Movable(i + 1)) return false;
  std::u16string text = m_rows.Text(i);
  std::u16string nextText = m_rows.Text(i + 1);
  bool selected = m_rows.Selected(i);
  bool nextSelected = m_rows.Selected(i + 1);
  ItemRecord* block = m_rows.Block(i);
  ItemRecord* nextBlock = m_rows.Block(i + 1);
  m_rows.SetText(i, nextText);
  m_rows.SetText(i + 1, text);
  m_rows.SetBlock(i, nextBlock);
  m_rows.SetBlock(i + 1, block);
  m_rows.SetSelected(i, nextSelected);
  m_rows.SetSelected(i + 1, selected);
  m_modified = true;
  return true;
}

bool ItemList::ListHasCatchAll() const {
  for (int row = 0, n = m_rows.Count(); row < n; ++row) {
    const ItemRecord* record = ValidRecord(row);
    if (record && IsCatchAll(*record)) return true;
  }
  return false;
}

void ItemList::MoveUp() {
  int i = FirstSelectedRow();
  if (i != -1) SwapRows(i - 1);
}

void ItemList::MoveDown() {
  int i = FirstSelectedRow();
  if (i != -1) SwapRows(i);
}

void ItemList::DeleteSelected() {
  int i = FirstSelectedRow();
  if (i == -1 || !Movable(i)) return;
  // Fetched before Remove, which drops the row but leaves its block to the caller.
  ItemRecord* block = m_rows.Block(i);
  m_rows.Remove(i);
  delete block;
  m_modified = true;
}

void ItemList::Load(const std::vector<ItemRecord>& records) {
  // The rows are not read back: a catch-all is noted as it goes in.
  bool hasCatchAll = ListHasCatchAll();
  int n = m_rows.Count();
  m_rows.BeginInserts();
  for (const ItemRecord& record : records) {
    if (InsertRow(n, record)) {
      ++n;
      hasCatchAll = hasCatchAll || IsCatchAll(record);
    }
  }
  m_rows.EndInserts();
  if (!hasCatchAll) StoreItem(AppendPosition, MakeDefaultRecord());
  // Must come last, because storing the default record sets the flag.
  m_modified = false;
}

std::vector<ItemRecord> ItemList::RecordsToSave() const {
  std::vector<ItemRecord> records;
  for (int row = 0, n = m_rows.Count(); row < n; ++row) {
    if (const ItemRecord* record = ValidRecord(row)) records.push_back(*record);
  }
  return records;
}
