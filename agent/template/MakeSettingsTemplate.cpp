// Writes the starter item list to the file named by its argument.
#include <cstdio>

#include "StarterItems.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: MakeSettingsTemplate settings.ins\n");
    return 2;
  }
  FILE* file = fopen(argv[1], "wb");
  if (!file) return 1;
  std::vector<ItemRecord> items = StarterItems();
  size_t written = fwrite(items.data(), sizeof(ItemRecord), items.size(), file);
  return fclose(file) == 0 && written == items.size() ? 0 : 1;
}
