#include "ItemRows.h"

#include <new>
#include <utility>

#include "ItemRowText.h"

std::u16string ItemRows::Text(int row) const {
  return Valid(row) ? ItemRowText(m_rows[static_cast<size_t>(row)]) : std::u16string();
}

const ItemRecord* ItemRows::Record(int row) const {
  return Valid(row) ? &m_rows[static_cast<size_t>(row)] : nullptr;
}

void ItemRows::SetStates(int selected, int focused) {
  m_selected = Valid(selected) ? selected : -1;
  m_focused = Valid(focused) ? focused : -1;
}

bool ItemRows::Reserve(size_t count) {
  try {
    m_rows.reserve(count);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

bool ItemRows::Insert(int index, const ItemRecord& record) {
  if (index < 0 || index > Count()) return false;
  // Only the allocation can fail, before any row has moved.
  try {
    m_rows.insert(m_rows.begin() + index, record);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  if (m_selected >= index) ++m_selected;
  if (m_focused >= index) ++m_focused;
  return true;
}

bool ItemRows::Take(std::pmr::vector<ItemRecord>&& records) {
  if (!m_rows.empty() || !records.get_allocator().resource()->is_equal(*Memory())) return false;
  m_rows = std::move(records);
  return true;
}

void ItemRows::Remove(int row) {
  if (!Valid(row)) return;
  const int count = Count();
  m_rows.erase(m_rows.begin() + row);
  if (m_selected == row) {
    m_selected = -1;
  } else if (m_selected > row) {
    --m_selected;
  }
  if (m_focused > row || (m_focused == row && row + 1 >= count)) --m_focused;
}

void ItemRows::Replace(int row, const ItemRecord& record) {
  if (Valid(row)) m_rows[static_cast<size_t>(row)] = record;
}

void ItemRows::Swap(int i) {
  if (!Valid(i) || !Valid(i + 1)) return;
  std::swap(m_rows[static_cast<size_t>(i)], m_rows[static_cast<size_t>(i + 1)]);
  if (m_selected == i) {
    m_selected = i + 1;
  } else if (m_selected == i + 1) {
    m_selected = i;
  }
}
