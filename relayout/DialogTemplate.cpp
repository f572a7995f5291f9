/*
 * Walks the packed bytes of a dialog template in order: header, optional font, then the controls,
 * for the plain and the extended layout. Reader carries the position and a failure flag that stays
 * set, so after one read past the end the later reads give zero. The parser can therefore test
 * ok() once per control and once at the end. The caller's template is replaced only after the
 * whole walk has succeeded.
 */
#include "DialogTemplate.h"

#include <cstring>

namespace {

constexpr uint32_t kSetFontStyle = 0x40;  // DS_SETFONT

class Reader {
 public:
  Reader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}
  bool ok() const { return m_ok; }

  uint8_t Byte() { return Value<uint8_t>(); }
  uint16_t Word() { return Value<uint16_t>(); }
  uint32_t Dword() { return Value<uint32_t>(); }
  int16_t Short() { return static_cast<int16_t>(Word()); }
  std::u16string String() {
    std::u16string s;
    for (;;) {
      uint16_t c = Word();
      if (!m_ok || c == 0) break;
      s.push_back(static_cast<char16_t>(c));
    }
    return s;
  }
  NameOrOrdinal NameOrOrd() {
    NameOrOrdinal n;
    uint16_t first = Word();
    if (!m_ok || first == 0) return n;
    if (first == 0xFFFF) {
      n.isOrdinal = true;
      n.ordinal = Word();
      return n;
    }
    // Neither 0 nor 0xFFFF, so this word is already the first character of a string.
    n.name.push_back(static_cast<char16_t>(first));
    n.name += String();
    return n;
  }
  // Rounds up to a multiple of 4 from the start of the data: 18 becomes 20, 20 stays.
  void AlignDword() { m_pos = (m_pos + 3) & ~static_cast<size_t>(3); }
  void Skip(size_t n) {
    if (Need(n)) m_pos += n;
  }

 private:
  // The next value of T's size, or 0 when the bytes run out.
  template <typename T>
  T Value() {
    if (!Need(sizeof(T))) return 0;
    T v;
    std::memcpy(&v, m_data + m_pos, sizeof v);
    m_pos += sizeof v;
    return v;
  }
  bool Need(size_t n) {
    // AlignDword can step past the end; the subtraction then wraps to a huge number, and the last
    // test is the one that refuses the read.
    if (!m_ok || m_size - m_pos < n || m_pos > m_size) {
      m_ok = false;
      return false;
    }
    return true;
  }
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
  bool m_ok = true;
};

DialogUnitsRect ReadRect(Reader& r) {
  DialogUnitsRect rect;
  rect.x = r.Short();
  rect.y = r.Short();
  rect.cx = r.Short();
  rect.cy = r.Short();
  return rect;
}

}  // namespace

bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* out) {
  // The plain header takes 18 bytes: 4 for the style, 4 for the extended style, 2 for the count
  // and 8 for the rectangle.
  if (!data || size < 18) return false;
  Reader r(data, size);
  DialogTemplate t;
  uint16_t count = 0;
  uint16_t version = r.Word();
  uint16_t signature = r.Word();
  t.extended = version == 1 && signature == 0xFFFF;
  if (t.extended) {
    r.Dword();  // help identifier
    t.exStyle = r.Dword();
    t.style = r.Dword();
  } else {
    // Without the extended signature, the two words already read are the low and high halves of
    // the style.
    t.style = static_cast<uint32_t>(version) | (static_cast<uint32_t>(signature) << 16);
    t.exStyle = r.Dword();
  }
  count = r.Word();
  t.rect = ReadRect(r);
  r.NameOrOrd();  // menu
  r.NameOrOrd();  // window class
  t.caption = r.String();
  if (t.style & kSetFontStyle) {
    t.pointSize = r.Word();
    if (t.extended) {
      r.Word();  // weight
      r.Byte();  // italic
      r.Byte();  // character set
    }
    t.fontName = r.String();
  }
  for (uint16_t i = 0; i < count && r.ok(); ++i) {
    r.AlignDword();
    ControlTemplate c;
    if (t.extended) {
      r.Dword();  // help identifier
      c.exStyle = r.Dword();
      c.style = r.Dword();
      c.rect = ReadRect(r);
      c.id = r.Dword();
    } else {
      c.style = r.Dword();
      c.exStyle = r.Dword();
      c.rect = ReadRect(r);
      c.id = r.Word();
    }
    c.windowClass = r.NameOrOrd();
    c.text = r.NameOrOrd();
    uint16_t extra = r.Word();
    r.Skip(extra);
    if (r.ok()) t.controls.push_back(std::move(c));
  }
  if (!r.ok()) return false;
  *out = std::move(t);
  return true;
}
