// The file list's rows: the listed files held by value in the order the
// folder search reported them, shown in the order of the sort key. A virtual
// list view draws the rows from here by their display index.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "FileOrder.h"

class FileListModel {
 public:
  // Empties the list; the sort key stays.
  void Clear();
  // Appends a file; it takes its place in the display order at the next Sort.
  void Add(FileEntry entry);
  // Puts the rows in the key's order; rows that compare equal keep the
  // search's order.
  void Sort();
  // A tap on a heading: the key it gives, and the rows sorted by it.
  void TapHeading(int column);
  void SetKey(SortKey key);
  SortKey Key() const { return m_key; }

  int Count() const { return static_cast<int>(m_order.size()); }
  bool Valid(int row) const { return row >= 0 && row < Count(); }
  const FileEntry& Row(int row) const { return m_entries[m_order[static_cast<size_t>(row)]]; }
  FileEntry& Row(int row) { return m_entries[m_order[static_cast<size_t>(row)]]; }
  // The text of a row's column (Name, Size, Date).
  std::u16string_view Text(int row, int column) const;
  // The display row of the file added as the entry-th, or -1.
  int RowOfEntry(size_t entry) const;
  size_t EntryOfRow(int row) const { return m_order[static_cast<size_t>(row)]; }
  // Type-ahead: the first row from start on whose name begins with prefix
  // (ignoring case), going round to the top when wrap; -1 when none.
  int FindPrefix(std::u16string_view prefix, int start, bool wrap) const;

 private:
  std::vector<FileEntry> m_entries;  // in the search's order
  std::vector<size_t> m_order;       // display row -> entry
  SortKey m_key = kInitialSortKey;
};
