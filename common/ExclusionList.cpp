#include "ExclusionList.h"

#include <algorithm>

ExclusionList::ExclusionList(std::initializer_list<std::u16string_view> latestFirst) {
  size_t units = 0;
  for (const std::u16string_view pattern : latestFirst)
    units += std::min(pattern.size(), kMaxPattern);
  Reserve(latestFirst.size(), units);
  for (auto at = latestFirst.end(); at != latestFirst.begin();) PushFront(*--at);
}

void ExclusionList::PushFront(std::u16string_view pattern) {
  pattern = pattern.substr(0, kMaxPattern);
  units_.insert(units_.end(), pattern.begin(), pattern.end());
  lengths_.push_back(static_cast<uint16_t>(pattern.size()));
}

void ExclusionList::Reserve(size_t patterns, size_t units) {
  lengths_.reserve(lengths_.size() + patterns);
  units_.reserve(units_.size() + units);
}

void ExclusionList::clear() {
  units_ = {};
  lengths_ = {};
}
