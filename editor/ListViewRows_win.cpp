#include "ListViewRows_win.h"

namespace {
const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
}  // namespace

bool ListViewRows::Insert(int index, const std::u16string& text, ItemRecord* block) {
  return m_list.InsertItem(index, Wide(text), reinterpret_cast<LPARAM>(block)) != -1;
}

std::u16string ListViewRows::Text(int row) const {
  std::wstring text = m_list.GetItemText(row, 0);
  return std::u16string(text.begin(), text.end());
}

void ListViewRows::SetText(int row, const std::u16string& text) { m_list.SetItemText(row, 0, Wide(text)); }

ItemRecord* ListViewRows::Block(int row) const {
  if (row < 0 || row >= Count()) return nullptr;
  return reinterpret_cast<ItemRecord*>(m_list.GetItemData(row));
}

void ListViewRows::SetBlock(int row, ItemRecord* block) {
  m_list.SetItemData(row, reinterpret_cast<LPARAM>(block));
}
