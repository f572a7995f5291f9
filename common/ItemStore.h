// The agent's item store: the records of the settings file in order, ended
// by the default record when none of them is a catch-all.
#pragma once

#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemRecord.h"

using ItemStore = std::vector<ItemRecord>;

// Offers each record in order to add, which answers whether it took it, then
// the default record when neither hasCatchAll nor any record taken is a
// catch-all.
template <typename Add>
void AddWithDefaultRecord(const std::vector<ItemRecord>& records, bool hasCatchAll, Add add) {
  for (const ItemRecord& record : records) {
    if (add(record)) hasCatchAll = hasCatchAll || IsCatchAll(record);
  }
  if (!hasCatchAll) add(MakeDefaultRecord());
}

// Appends the records, then the default record when none is a catch-all.
void StoreItems(ItemStore& items, const std::vector<ItemRecord>& records);
// StoreItems of the records of the settings file at settingsPath.
void LoadItems(ItemStore& items, FileAccess& files, std::u16string_view settingsPath);
