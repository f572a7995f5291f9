// The file list's order: a sort key names the column (Name, Size, Date) and
// the direction. A tap on a heading picks the key; the key picks the heading
// arrows and the shaded column. Entries compare by name without case, by
// size as unsigned 32-bit numbers, by last-write time as stored (UTC).
#pragma once

#include <cstdint>
#include <string>

enum class SortColumn : int32_t { Name = 0, Size = 1, Date = 2 };
constexpr int kFileListColumns = 3;

struct SortKey {
  SortColumn column = SortColumn::Name;
  bool descending = false;

  bool operator==(const SortKey& o) const {
    return column == o.column && descending == o.descending;
  }
  bool operator!=(const SortKey& o) const { return !(*this == o); }

  // A tap on the heading of column: the same column ascending turns
  // descending; anything else sorts that column ascending.
  SortKey AfterHeadingTap(int column) const;
  // The image of a heading in the heading's image list: 1 arrow up, 2 arrow
  // down, 0 blank (and no image shown).
  int ArrowImage(int column) const;
  bool Sorts(int column) const { return static_cast<int>(this->column) == column; }
};

constexpr SortKey kInitialSortKey = {SortColumn::Name, false};

// Case-insensitive comparison of two NUL-terminated names, by the same simple
// lower-casing in every build: negative, zero or positive.
int CompareNamesNoCase(const char16_t* a, const char16_t* b);

// One listed file: what the list shows and sorts by.
struct FileEntry {
  std::u16string name;
  uint32_t size = 0;       // the low 32 bits of the size
  uint64_t lastWrite = 0;  // last-write file time, UTC
  std::u16string sizeText;
  std::u16string dateText;
  int icon = -1;  // the shell's icon index, looked up when first drawn; -1 not yet
};

// Negative when a goes first under key, positive when b does, 0 when equal.
int CompareEntries(const FileEntry& a, const FileEntry& b, SortKey key);
