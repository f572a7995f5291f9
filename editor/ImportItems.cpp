#include "ImportItems.h"

#include <algorithm>

#include "RulesSource.h"

std::u16string ImportPath(std::u16string_view folder, std::u16string_view fileName) {
  std::u16string path(folder);
  path += fileName;
  return path;
}

std::vector<ItemRecord> ImportRecords(FileAccess& files, std::u16string_view path,
                                      std::string* fault) {
  std::optional<RulesTextError> error;
  std::vector<ItemRecord> records = ReadRuleRecords(files, path, error);
  if (fault) *fault = error ? DescribeRulesTextError(path, *error) : std::string();
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](const ItemRecord& r) { return IsCatchAll(r); }),
                records.end());
  return records;
}

std::string ImportFile(ItemList& list, FileAccess& files, std::u16string_view path) {
  std::string fault;
  const std::vector<ItemRecord> records = ImportRecords(files, path, &fault);
  list.StoreItems(BeforeLastPosition, records.data(), records.size());
  return fault;
}
