// Item records for the editor's tests.
#pragma once

#include <string>

#include "ItemRecord.h"

// Marker and key fields come from the default record. Rotation 1 and touch 0 show as vertical line
// and off.
inline ItemRecord Item(std::u16string_view process, std::u16string_view window = u"", uint32_t rotation = 1,
                       uint16_t touch = 0) {
  ItemRecord r = MakeDefaultRecord();
  SetPatternText(r.processPattern, process);
  SetPatternText(r.windowPattern, window);
  r.rotationAction = rotation;
  r.touchMode = touch;
  return r;
}
