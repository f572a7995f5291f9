#include "ItemList.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "ItemStore.h"
#include "SettingsFiles.h"

const ItemRecord* ItemList::ValidRecord(int row) const {
  const ItemRecord* record = m_rows.Record(row);
  return IsValidRecord(record) ? record : nullptr;
}

void ItemList::StoreItem(int position, const ItemRecord& record) {
  if (position >= 0) {
    if (!IsValidRecord(&record) || !m_rows.Record(position)) return;
    m_rows.Replace(position, record);
    m_modified = true;
    return;
  }
  StoreItems(position, &record, 1);
}

void ItemList::StoreItems(int position, const ItemRecord* records, size_t count) {
  int n = m_rows.Count();
  m_rows.Reserve(static_cast<size_t>(n) + count);
  for (size_t i = 0; i < count; ++i) {
    int index = (position == BeforeLastPosition && n > 0) ? n - 1 : n;
    if (InsertRow(index, records[i])) {
      ++n;
      m_modified = true;
    }
  }
}

bool ItemList::InsertRow(int index, const ItemRecord& record) {
  if (!IsValidRecord(&record)) return false;
  return m_rows.Insert(index, record);
}

bool ItemList::Movable(int row) const {
  const ItemRecord* record = ValidRecord(row);
  return record && !IsCatchAll(*record);
}

bool ItemList::SwapRows(int i) {
  int n = m_rows.Count();
  if (n < 2 || i < 0 || i >= n - 1) return false;
  if (!Movable(i) || !Movable(i + 1)) return false;
  m_rows.Swap(i);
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

void ItemList::AddItem(const ItemRecord& record) {
  const int n = m_rows.Count();
  const int index = n > 0 ? n - 1 : 0;
  if (IsValidRecord(&record) && InsertRow(index, record)) {
    m_modified = true;
    ActOn(index);
  }
}

void ItemList::EditItem(int row, const ItemRecord& record) {
  if (!IsValidRecord(&record) || !m_rows.Record(row)) return;
  StoreItem(row, record);
  ActOn(row);
}

void ItemList::MoveUp() {
  int i = FirstSelectedRow();
  if (i != -1 && SwapRows(i - 1)) ActOn(i - 1);
}

void ItemList::MoveDown() {
  int i = FirstSelectedRow();
  if (i != -1 && SwapRows(i)) ActOn(i + 1);
}

void ItemList::DeleteSelected() {
  int i = FirstSelectedRow();
  if (i == -1 || !Movable(i)) return;
  m_rows.Remove(i);
  m_modified = true;
  ActOn(i < m_rows.Count() ? i : m_rows.Count() - 1);
}

void ItemList::Load(const std::vector<ItemRecord>& records) {
  // The rows are not read back: a catch-all is noted as it goes in.
  const bool hasCatchAll = ListHasCatchAll();
  int n = m_rows.Count();
  m_rows.Reserve(static_cast<size_t>(n) + records.size() + 1);
  AddWithDefaultRecord(records, hasCatchAll, [&](const ItemRecord& record) {
    if (!InsertRow(n, record)) return false;
    ++n;
    return true;
  });
  Loaded();
}

void ItemList::LoadFile(FileAccess& files, std::u16string_view path) {
  if (m_rows.Count() > 0) {
    Load(ReadItemFile(files, path));
    return;
  }
  // Read into the rows' own memory and taken whole: no second copy.
  std::pmr::vector<ItemRecord> records(m_rows.Memory());
  try {
    ReadItemFile(files, path, records);
  } catch (const std::bad_alloc&) {
    records.clear();
  } catch (const std::length_error&) {
    records.clear();
  }
  bool hasCatchAll = false;
  auto kept = std::remove_if(records.begin(), records.end(), [&](const ItemRecord& record) {
    if (!IsValidRecord(&record)) return true;
    hasCatchAll = hasCatchAll || IsCatchAll(record);
    return false;
  });
  records.erase(kept, records.end());
  m_rows.Take(std::move(records));
  if (!hasCatchAll) InsertRow(m_rows.Count(), MakeDefaultRecord());
  Loaded();
}

void ItemList::Loaded() {
  if (m_rows.Selected() < 0 && m_rows.Focused() < 0) ActOn(0);
  m_modified = false;
}

std::vector<ItemRecord> ItemList::RecordsToSave() const {
  std::vector<ItemRecord> records;
  records.reserve(static_cast<size_t>(m_rows.Count()));
  for (int row = 0, n = m_rows.Count(); row < n; ++row) {
    if (const ItemRecord* record = ValidRecord(row)) records.push_back(*record);
  }
  return records;
}
