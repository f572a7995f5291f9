#include "ExclusionList.h"

#include <algorithm>

ExclusionList::ExclusionList(std::initializer_list<std::u16string_view> patterns) {
  size_t units = 0;
  for (const std::u16string_view pattern : patterns) units += std::min(pattern.size(), kMaxPattern);
  Reserve(patterns.size(), units);
  for (const std::u16string_view pattern : patterns) PushBack(pattern);
}

void ExclusionList::PushBack(std::u16string_view pattern) {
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
