// Building settings-file contents from records.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ItemRecord.h"
#include "Items.h"

inline std::string RecordBytes(const std::vector<ItemRecord>& records) {
  std::string bytes(records.size() * sizeof(ItemRecord), '\0');
  // An empty vector's data() may be null, which memcpy must not be given.
  if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  return bytes;
}

// Every byte counts, even those after a pattern's terminator.
inline bool SameBytes(const ItemRecord& a, const ItemRecord& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
