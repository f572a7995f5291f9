#include "ItemStore.h"

#include "SettingsFiles.h"

void StoreItems(ItemStore& items, const std::vector<ItemRecord>& records) {
  AddWithDefaultRecord(records, false, [&](const ItemRecord& record) {
    items.push_back(record);
    return true;
  });
}

void LoadItems(ItemStore& items, FileAccess& files, std::u16string_view settingsPath) {
  StoreItems(items, ReadItemFile(files, settingsPath));
}
