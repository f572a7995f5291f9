/*
 * Fills the list: PushFront appends to the two shared buffers, and the iterator's backward walk
 * makes the last pattern pushed the first one shown.
 */
#include "ExclusionList.h"

#include <algorithm>

ExclusionList::ExclusionList(std::initializer_list<std::u16string_view> latestFirst) {
  size_t units = 0;
  for (const std::u16string_view pattern : latestFirst)
    units += std::min(pattern.size(), kMaxPattern);
  Reserve(latestFirst.size(), units);
  // Pushes from the back, so that the first argument ends up in front.
  for (auto at = latestFirst.end(); at != latestFirst.begin();) PushFront(*--at);
}

void ExclusionList::PushFront(std::u16string_view pattern) {
  pattern = pattern.substr(0, kMaxPattern);
  m_units.insert(m_units.end(), pattern.begin(), pattern.end());
  m_lengths.push_back(static_cast<uint16_t>(pattern.size()));
}

void ExclusionList::Reserve(size_t patterns, size_t units) {
  m_lengths.reserve(m_lengths.size() + patterns);
  m_units.reserve(m_units.size() + units);
}

void ExclusionList::clear() {
  m_units = {};
  m_lengths = {};
}
