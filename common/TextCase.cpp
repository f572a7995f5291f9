/*
 * Lower-cases UTF-16 text unit by unit through a two-stage table.
 */
#include "TextCase.h"

namespace {
#include "LowerCaseTable.inc"
}  // namespace

char16_t ToLowerUnit(char16_t c) {
  // The high byte picks a page, the low byte the delta within it.
  return static_cast<char16_t>(c + kLowerDelta[kLowerPage[c >> 8]][c & 0xFF]);
}

std::u16string ToLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) c = ToLowerUnit(c);
  return lower;
}
