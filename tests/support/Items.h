// Item records for the tests of every subsystem: the default record with the
// fields a test names.
#pragma once

#include <cstdint>
#include <string_view>

#include "ItemRecord.h"

// Raw field values, so that a test can also build a record out of range.
inline ItemRecord Item(std::u16string_view process, std::u16string_view window = u"",
                       uint32_t rotation = 1, uint16_t touch = 0, uint16_t autoRepeat = 0,
                       uint32_t minRepeatTime = 0) {
  ItemRecord item = MakeDefaultRecord();
  SetPatternText(item.processPattern, process);
  SetPatternText(item.windowPattern, window);
  item.rotationAction = rotation;
  item.touchMode = touch;
  item.autoRepeat = autoRepeat;
  item.minRepeatTime = minRepeatTime;
  return item;
}

inline ItemRecord Item(std::u16string_view process, std::u16string_view window,
                       RotationAction rotation, TouchMode touch = TouchMode::AlwaysOff,
                       uint16_t autoRepeat = 0, uint32_t minRepeatTime = 0) {
  return Item(process, window, static_cast<uint32_t>(rotation), static_cast<uint16_t>(touch),
              autoRepeat, minRepeatTime);
}
