// The file list's cell colours (COLORREF values, 0x00BBGGRR).
#pragma once

#include <cstdint>

#include "FileOrder.h"

constexpr uint32_t kSortedCellColour = 0x00FFE0E0;  // light blue
constexpr uint32_t kPlainCellColour = 0x00FFFFFF;

// The background of a cell of column subItem: the sorted column shaded.
inline uint32_t CellBackground(SortKey key, int subItem) {
  return key.Sorts(subItem) ? kSortedCellColour : kPlainCellColour;
}
