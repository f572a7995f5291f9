#include "ItemRows.h"

#include <new>
#include <utility>

const std::u16string& ItemRows::Text(int row) const {
  static const std::u16string kNone;
  return Valid(row) ? m_rows[static_cast<size_t>(row)].text : kNone;
}

const ItemRecord* ItemRows::Record(int row) const {
  return Valid(row) ? &m_rows[static_cast<size_t>(row)].record : nullptr;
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

bool ItemRows::Insert(int index, ItemRow row) {
  if (index < 0 || index > Count()) return false;
  // Moving a row throws nothing: only the allocation can fail, before any
  // row has moved.
  try {
    m_rows.insert(m_rows.begin() + index, std::move(row));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  if (m_selected >= index) ++m_selected;
  if (m_focused >= index) ++m_focused;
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

void ItemRows::Replace(int row, ItemRow value) {
  if (Valid(row)) m_rows[static_cast<size_t>(row)] = std::move(value);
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
