#include "StarterItems.h"

namespace {

ItemRecord Item(std::u16string_view process, RotationAction rotation, TouchMode touch,
                uint16_t autoRepeat) {
  ItemRecord item = MakeDefaultRecord();
  SetPatternText(item.processPattern, process);
  item.rotationAction = static_cast<uint32_t>(rotation);
  item.touchMode = static_cast<uint16_t>(touch);
  item.autoRepeat = autoRepeat;
  return item;
}

}  // namespace

std::vector<ItemRecord> StarterItems() {
  return {
      // Text editors: lines, and the wheel's sides move the caret.
      Item(u"notepad", RotationAction::LineVertical, TouchMode::AlwaysOn, 30),
      Item(u"wordpad", RotationAction::LineVertical, TouchMode::AlwaysOn, 30),
      // Browsers and viewers: pages, side keys after a double tap.
      Item(u"iexplore", RotationAction::PageVertical, TouchMode::Switched, 30),
      Item(u"winhlp32", RotationAction::PageVertical, TouchMode::Switched, 30),
      // The calculator is left alone.
      Item(u"calc", RotationAction::Ignore, TouchMode::AlwaysOff, 0),
      // Everything else: lines, side keys after a double tap.
      Item(u"", RotationAction::LineVertical, TouchMode::Switched, 30),
  };
}
