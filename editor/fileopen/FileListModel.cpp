#include "FileListModel.h"

#include <algorithm>

#include "TextCase.h"

void FileListModel::Clear() {
  m_entries.clear();
  m_order.clear();
}

void FileListModel::Add(FileEntry entry) {
  m_order.push_back(m_entries.size());
  m_entries.push_back(std::move(entry));
}

void FileListModel::Sort() {
  // The search's order first, so that equal rows keep it whatever the key
  // was before.
  for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
  std::stable_sort(m_order.begin(), m_order.end(), [this](size_t a, size_t b) {
    return CompareEntries(m_entries[a], m_entries[b], m_key) < 0;
  });
}

void FileListModel::TapHeading(int column) { SetKey(m_key.AfterHeadingTap(column)); }

void FileListModel::SetKey(SortKey key) {
  m_key = key;
  Sort();
}

std::u16string_view FileListModel::Text(int row, int column) const {
  const FileEntry& e = Row(row);
  switch (static_cast<SortColumn>(column)) {
    case SortColumn::Name:
      return e.name;
    case SortColumn::Size:
      return e.sizeText;
    case SortColumn::Date:
      return e.dateText;
  }
  return {};
}

int FileListModel::RowOfEntry(size_t entry) const {
  auto at = std::find(m_order.begin(), m_order.end(), entry);
  return at == m_order.end() ? -1 : static_cast<int>(at - m_order.begin());
}

int FileListModel::FindPrefix(std::u16string_view prefix, int start, bool wrap) const {
  int count = Count();
  if (count == 0) return -1;
  if (start < 0 || start >= count) start = 0;
  std::u16string wanted = ToLower(prefix);
  int steps = wrap ? count : count - start;
  for (int i = 0; i < steps; ++i) {
    int row = (start + i) % count;
    const std::u16string& name = Row(row).name;
    if (name.size() >= wanted.size() &&
        ToLower(std::u16string_view(name).substr(0, wanted.size())) == wanted)
      return row;
  }
  return -1;
}
