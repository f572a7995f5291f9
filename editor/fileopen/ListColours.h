// The chooser's colours, from the system's (COLORREF values, 0x00BBGGRR):
// the file list's cells and the title band's text. A colour of its own is
// kept only where it stands out from the text (or the background) it goes
// with by the contrast ratio readable text asks for.
#pragma once

#include <cstdint>

#include "FileOrder.h"

constexpr uint32_t kSortedCellColour = 0x00FFE0E0;  // light blue
constexpr uint32_t kTitleColour = 0x009C0000;       // dark blue
constexpr double kMinimumContrast = 4.5;

// The contrast ratio of two colours, 1 to 21: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, the lighter over the darker.
double ContrastRatio(uint32_t a, uint32_t b);

// The system colours the list is drawn in.
struct ListColours {
  uint32_t window = 0x00FFFFFF;  // cell background
  uint32_t text = 0;             // cell text
  uint32_t highlight = 0;        // selection
};

// The sorted column's background: the light blue, or else a quarter of the
// highlight over the window colour, whichever first keeps the contrast
// against the text; the window colour when neither does.
uint32_t SortedColumnShade(const ListColours& colours);

// The background of a cell of column subItem: the sorted column shaded.
inline uint32_t CellBackground(SortKey key, int subItem, const ListColours& colours) {
  return key.Sorts(subItem) ? SortedColumnShade(colours) : colours.window;
}

// The title's colour on a dialog face: the dark blue where it keeps the
// contrast, else the face's own text colour.
uint32_t TitleColour(uint32_t face, uint32_t faceText);
