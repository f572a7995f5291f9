// The item record: one rule of the user's ordered list, byte for byte the same
// in the settings file, in memory and inside the engine's hook parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FieldUnits.h"

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "ItemRecord is stored little-endian and read in place"
#endif

enum class RotationAction : uint32_t {
  Ignore = 0,
  LineVertical = 1,
  PageVertical = 2,
  Keypress = 3,
  LineHorizontal = 4,
  PageHorizontal = 5,
};

enum class TouchMode : uint16_t {
  AlwaysOff = 0,
  Switched = 1,
  AlwaysOn = 2,
};

constexpr uint32_t kItemMarker = 0xDEABCDEF;
constexpr size_t kPatternMaxLength = kFieldUnits - 1;

#pragma pack(push, 1)
struct ItemRecord {
  uint32_t marker;
  char16_t processPattern[kFieldUnits];
  char16_t windowPattern[kFieldUnits];
  uint32_t rotationAction;  // a RotationAction value; others do nothing
  uint32_t cwKeyCode;
  uint32_t cwKeyData;
  uint32_t ccwKeyCode;
  uint32_t ccwKeyData;
  uint32_t minRepeatTime;  // hundredths of a second, 0 = no limit
  uint16_t touchMode;      // a TouchMode value
  uint16_t autoRepeat;     // hundredths of a second, 0 = none
};
#pragma pack(pop)

constexpr size_t kItemRecordSize = 1072;
static_assert(sizeof(ItemRecord) == kItemRecordSize, "ItemRecord is 1072 bytes");
static_assert(offsetof(ItemRecord, processPattern) == 4);
static_assert(offsetof(ItemRecord, windowPattern) == 524);
static_assert(offsetof(ItemRecord, rotationAction) == 1044);
static_assert(offsetof(ItemRecord, cwKeyCode) == 1048);
static_assert(offsetof(ItemRecord, cwKeyData) == 1052);
static_assert(offsetof(ItemRecord, ccwKeyCode) == 1056);
static_assert(offsetof(ItemRecord, ccwKeyData) == 1060);
static_assert(offsetof(ItemRecord, minRepeatTime) == 1064);
static_assert(offsetof(ItemRecord, touchMode) == 1068);
static_assert(offsetof(ItemRecord, autoRepeat) == 1070);

// A pattern ends at its first NUL, or at the end of the field when it has none.
std::u16string_view PatternText(const char16_t (&field)[kFieldUnits]);

// Stores text (cut to 259 units) and its terminator; units behind it stay.
void SetPatternText(char16_t (&field)[kFieldUnits], std::u16string_view text);

ItemRecord MakeDefaultRecord();
bool IsValidRecord(const ItemRecord* record);
bool IsCatchAll(const ItemRecord& record);
