// The file list's order: sortKey is the 1-based column (1 Name, 2 Size,
// 3 Date), positive ascending, negative descending. The comparators take two
// rows' entry indices and the entries, and work on any search record with the
// platform's field names (WIN32_FIND_DATAW in the Windows build).
#pragma once

#include <cstdint>

constexpr int kInitialSortKey = 1;

// A tap on heading index column (0-based): the same column ascending turns
// descending; anything else sorts that column ascending.
inline int SortKeyAfterHeadingTap(int sortKey, int column) {
  int k = column + 1;
  return sortKey == k ? -k : k;
}

// Image of heading index column in the heading's image list: 1 arrow up,
// 2 arrow down, 0 blank (and no image shown).
inline int HeadingArrowImage(int sortKey, int column) {
  if (column + 1 == sortKey) return 1;
  if (column + 1 == -sortKey) return 2;
  return 0;
}

constexpr uint32_t kSortedCellColour = 0x00FFE0E0;  // COLORREF: light blue
constexpr uint32_t kPlainCellColour = 0x00FFFFFF;

// The background of a cell of sub-item subItem.
inline uint32_t CellBackground(int sortKey, int subItem) {
  int column = sortKey < 0 ? -sortKey : sortKey;
  return subItem + 1 == column ? kSortedCellColour : kPlainCellColour;
}

// Case-insensitive comparison of two NUL-terminated names, by the same simple
// lower-casing in every build: negative, zero or positive.
int CompareNamesNoCase(const char16_t* a, const char16_t* b);

inline int CompareFileTimes(uint32_t lowA, uint32_t highA, uint32_t lowB, uint32_t highB) {
  uint64_t a = (static_cast<uint64_t>(highA) << 32) | lowA;
  uint64_t b = (static_cast<uint64_t>(highB) << 32) | lowB;
  return a < b ? -1 : a > b ? 1 : 0;
}

template <class Entries>
int CompareNameAsc(intptr_t a, intptr_t b, const Entries& entries) {
  return CompareNamesNoCase(reinterpret_cast<const char16_t*>(entries[a].cFileName),
                            reinterpret_cast<const char16_t*>(entries[b].cFileName));
}
template <class Entries>
int CompareNameDesc(intptr_t a, intptr_t b, const Entries& entries) {
  return CompareNameAsc(b, a, entries);
}
template <class Entries>
int CompareSizeAsc(intptr_t a, intptr_t b, const Entries& entries) {
  uint32_t sa = entries[a].nFileSizeLow;
  uint32_t sb = entries[b].nFileSizeLow;
  return sa < sb ? -1 : sa > sb ? 1 : 0;
}
template <class Entries>
int CompareSizeDesc(intptr_t a, intptr_t b, const Entries& entries) {
  return CompareSizeAsc(b, a, entries);
}
template <class Entries>
int CompareDateAsc(intptr_t a, intptr_t b, const Entries& entries) {
  const auto& ta = entries[a].ftLastWriteTime;
  const auto& tb = entries[b].ftLastWriteTime;
  return CompareFileTimes(ta.dwLowDateTime, ta.dwHighDateTime, tb.dwLowDateTime, tb.dwHighDateTime);
}
template <class Entries>
int CompareDateDesc(intptr_t a, intptr_t b, const Entries& entries) {
  return CompareDateAsc(b, a, entries);
}
