#include "ItemInput.h"

bool IsSpaceUnit(char16_t c) {
  static const char16_t kSpaces[] = u" \t\n\v\f\r\u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
  for (char16_t space : kSpaces) {
    if (space != 0 && c == space) return true;
  }
  return c >= u'\u2000' && c <= u'\u200A';
}

std::u16string_view TrimSpaces(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size() && IsSpaceUnit(text[start])) ++start;
  size_t end = text.size();
  while (end > start && IsSpaceUnit(text[end - 1])) --end;
  return text.substr(start, end - start);
}

std::u16string PatternFromBox(std::u16string_view text) {
  std::u16string_view trimmed = TrimSpaces(text);
  if (trimmed.empty() || trimmed[0] == u'<' || trimmed.size() > kPatternMaxLength)
    return std::u16string();
  return std::u16string(trimmed);
}

uint32_t LeadingNumber(std::u16string_view text) {
  std::u16string_view trimmed = TrimSpaces(text);
  size_t i = 0;
  bool negative = false;
  if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
    negative = trimmed[i] == u'-';
    ++i;
  }
  uint32_t value = 0;
  for (; i < trimmed.size() && trimmed[i] >= u'0' && trimmed[i] <= u'9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(trimmed[i] - u'0');
  }
  return negative ? 0u - value : value;
}

ItemCheck CheckItem(const ItemRecord& record, bool catchAll) {
  if (!catchAll && PatternText(record.processPattern).empty() &&
      PatternText(record.windowPattern).empty()) {
    return ItemCheck::NeedPattern;
  }
  if (record.rotationAction == static_cast<uint32_t>(RotationAction::Keypress) &&
      (record.cwKeyCode == 0 || record.ccwKeyCode == 0)) {
    return ItemCheck::NeedBothKeys;
  }
  return ItemCheck::Ok;
}

namespace {
void AppendHex(std::u16string& out, uint32_t value, int minDigits) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  char16_t buffer[8];
  int n = 0;
  do {
    buffer[n++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  for (int i = n; i < minDigits; ++i) out += u'0';
  while (n > 0) out += buffer[--n];
}
}  // namespace

std::u16string KeyText(uint32_t code, uint32_t data) {
  std::u16string text;
  AppendHex(text, code, 1);
  text += u'|';
  AppendHex(text, data, 8);
  return text;
}

std::u16string DecimalText(uint32_t value) {
  char16_t buffer[10];
  int n = 0;
  do {
    buffer[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::u16string text;
  while (n > 0) text += buffer[--n];
  return text;
}
