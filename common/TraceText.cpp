/*
 * Builds a failure message in the caller's buffer, piece by piece through TextOut. Characters that
 * do not fit are dropped silently, and End writes the terminator into the place kept for it.
 */
#include "TraceText.h"

namespace {

// Appends to a fixed buffer, dropping what does not fit.
class TextOut {
 public:
  // The capacity must be at least 1, since its last index is held back for the terminator.
  TextOut(char* out, size_t capacity) : m_out(out), m_last(capacity - 1) {}
  void Put(char c) {
    if (m_length < m_last) m_out[m_length++] = c;
  }
  void Put(const char* text) {
    while (*text != 0) Put(*text++);
  }
  void Decimal(uint32_t value) {
    // Ten digits are enough for 4294967295. They are produced last digit first, so 14 is stored as
    // 4, 1 and put out backwards.
    char digits[10];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n > 0) Put(digits[--n]);
  }
  void Hex8(uint32_t value) {
    for (int shift = 28; shift >= 0; shift -= 4) Put("0123456789ABCDEF"[(value >> shift) & 15]);
  }
  size_t End() {
    m_out[m_length] = 0;
    return m_length;
  }

 private:
  char* m_out;
  size_t m_last;
  size_t m_length = 0;
};

const char* BaseName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != 0; ++p) {
    // Each separator moves the start, so a path that ends in one yields an empty name.
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  return name;
}

}  // namespace

size_t FormatTraceText(char* out, size_t capacity, const char* what, uint32_t code,
                       const char* file, int line) {
  TextOut text(out, capacity);
  text.Put(what != nullptr ? what : "?");
  text.Put(" failed: error ");
  text.Decimal(code);
  text.Put(" (0x");
  text.Hex8(code);
  text.Put(')');
  if (file != nullptr) {
    text.Put(" at ");
    text.Put(BaseName(file));
    if (line > 0) {
      text.Put(':');
      text.Decimal(static_cast<uint32_t>(line));
    }
  }
  return text.End();
}
