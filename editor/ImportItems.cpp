#include "ImportItems.h"

#include <algorithm>

#include "RulesSource.h"

std::u16string ImportPath(std::u16string_view folder, std::u16string_view fileName) {
  std::u16string path(folder);
  path += fileName;
  return path;
}

std::vector<ItemRecord> ImportRecords(FileAccess& files, std::u16string_view path) {
  std::vector<ItemRecord> records = ReadRuleRecords(files, path);
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](const ItemRecord& r) { return IsCatchAll(r); }),
                records.end());
  return records;
}

void ImportFile(ItemList& list, FileAccess& files, std::u16string_view path) {
  const std::vector<ItemRecord> records = ImportRecords(files, path);
  list.StoreItems(BeforeLastPosition, records.data(), records.size());
}
