#include "ItemRecord.h"

#include <algorithm>
#include <cstring>

std::u16string_view PatternText(const char16_t (&field)[kFieldUnits]) {
  const char16_t* end = std::find(field, field + kFieldUnits, u'\0');
  return std::u16string_view(field, static_cast<size_t>(end - field));
}

void SetPatternText(char16_t (&field)[kFieldUnits], std::u16string_view text) {
  const size_t length = std::min(text.size(), kPatternMaxLength);
  std::copy_n(text.data(), length, field);
  field[length] = u'\0';
}

ItemRecord MakeDefaultRecord() {
  ItemRecord record;
  // Zeroing everything first leaves both patterns empty, so a default record passes IsCatchAll
  // until a pattern is set.
  std::memset(&record, 0, sizeof record);
  record.marker = kItemMarker;
  record.rotationAction = static_cast<uint32_t>(RotationAction::LineVertical);
  return record;
}

bool IsValidRecord(const ItemRecord* record) { return record && record->marker == kItemMarker; }

bool IsCatchAll(const ItemRecord& record) {
  return record.processPattern[0] == u'\0' && record.windowPattern[0] == u'\0';
}
