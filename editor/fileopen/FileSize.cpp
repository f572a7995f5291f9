/*
 * Shortens a byte count by shifting, so 1536 gives "1K" and 1048576 still gives "1024K".
 */
#include "FileSize.h"

std::u16string FormatSize(uint32_t n) {
  const char16_t* suffix = u"";
  if (n > 0x100000u) {
    n >>= 20;
    suffix = u"M";
  } else if (n > 1024u) {
    n >>= 10;
    suffix = u"K";
  }
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n);
  return text + suffix;
}
