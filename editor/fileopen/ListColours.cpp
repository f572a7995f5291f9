#include "ListColours.h"

#include <cmath>
#include <utility>

namespace {

double Channel(uint32_t value) {
  double c = static_cast<double>(value & 0xFF) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t colour) {
  return 0.2126 * Channel(colour) + 0.7152 * Channel(colour >> 8) + 0.0722 * Channel(colour >> 16);
}

uint32_t Mix(uint32_t base, uint32_t over, int quarters) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t b = (base >> shift) & 0xFF;
    uint32_t o = (over >> shift) & 0xFF;
    uint32_t c =
        (b * static_cast<uint32_t>(4 - quarters) + o * static_cast<uint32_t>(quarters) + 2) / 4;
    result |= c << shift;
  }
  return result;
}

}  // namespace

double ContrastRatio(uint32_t a, uint32_t b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

uint32_t SortedColumnShade(const ListColours& colours) {
  const uint32_t candidates[] = {kSortedCellColour, Mix(colours.window, colours.highlight, 1)};
  for (uint32_t shade : candidates) {
    if (shade != colours.window && ContrastRatio(shade, colours.text) >= kMinimumContrast)
      return shade;
  }
  return colours.window;
}

uint32_t TitleColour(uint32_t face, uint32_t faceText) {
  return ContrastRatio(kTitleColour, face) >= kMinimumContrast ? kTitleColour : faceText;
}
