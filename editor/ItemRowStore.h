// The rows of the item list in row order: each row's text and the block
// that holds its record. The document keeps them; the list view shows them
// and keeps only the selection.
#pragma once

#include <string>
#include <vector>

#include "ItemRecord.h"

struct ItemRow {
  std::u16string text;
  ItemRecord* block = nullptr;
};

class ItemRowStore {
 public:
  ItemRowStore() = default;
  ItemRowStore(const ItemRowStore&) = delete;
  ItemRowStore& operator=(const ItemRowStore&) = delete;
  // Blocks of rows still present go with the store.
  ~ItemRowStore() {
    for (ItemRow& row : rows) delete row.block;
  }

  std::vector<ItemRow> rows;
};
