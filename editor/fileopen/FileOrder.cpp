#include "FileOrder.h"

#include "TextCase.h"

SortKey SortKey::AfterHeadingTap(int tapped) const {
  SortKey next;
  next.column = static_cast<SortColumn>(tapped);
  next.descending = Sorts(tapped) && !descending;
  return next;
}

int SortKey::ArrowImage(int c) const {
  if (!Sorts(c)) return 0;
  return descending ? 2 : 1;
}

int CompareNamesNoCase(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    char16_t la = ToLowerUnit(*a);
    char16_t lb = ToLowerUnit(*b);
    if (la != lb) return la < lb ? -1 : 1;
    if (la == 0) return 0;
  }
}

namespace {
template <class T>
int Compare(T a, T b) {
  return a < b ? -1 : a > b ? 1 : 0;
}
}  // namespace

int CompareEntries(const FileEntry& a, const FileEntry& b, SortKey key) {
  const FileEntry& first = key.descending ? b : a;
  const FileEntry& second = key.descending ? a : b;
  switch (key.column) {
    case SortColumn::Name:
      return CompareNamesNoCase(first.name.c_str(), second.name.c_str());
    case SortColumn::Size:
      return Compare(first.size, second.size);
    case SortColumn::Date:
      return Compare(first.lastWrite, second.lastWrite);
  }
  return 0;
}
