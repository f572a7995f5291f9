#include "ImportItems.h"

#include "SettingsFiles.h"

std::u16string ImportPath(std::u16string_view folder, std::u16string_view fileName) {
  std::u16string path(folder);
  path += fileName;
  return path;
}

void ImportFile(ItemList& list, FileAccess& files, std::u16string_view path) {
  for (const ItemRecord& record : ReadItemFile(files, path)) {
    if (!IsCatchAll(record)) list.StoreItem(BeforeLastPosition, record);
  }
}
