/*
 * Searches UTF-16 text by exact units, without case folding.
 */
#include "TextSearch.h"

#include <cstring>

bool Contains(std::u16string_view text, std::u16string_view pattern) {
  const size_t length = pattern.size();
  if (length == 0) return true;
  // Also keeps the subtraction below from wrapping.
  if (length > text.size()) return false;
  const char16_t first = pattern.front();
  const char16_t last = pattern.back();
  // One past the last possible start: 5 units of text and a pattern of 3 allow starts 0 to 2.
  const char16_t* const end = text.data() + (text.size() - length) + 1;
  for (const char16_t* at = text.data(); at != end; ++at) {
    if (at[0] == first && at[length - 1] == last &&
        std::memcmp(at, pattern.data(), length * sizeof(char16_t)) == 0) {
      return true;
    }
  }
  return false;
}
