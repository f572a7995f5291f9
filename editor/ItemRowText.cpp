#include "ItemRowText.h"

namespace {

const char16_t* RotationText(uint32_t action) {
  switch (static_cast<RotationAction>(action)) {
    case RotationAction::Ignore:
      return u"ignore][";
    case RotationAction::LineVertical:
      return u"vertical line][";
    case RotationAction::PageVertical:
      return u"vertical page][";
    case RotationAction::Keypress:
      return u"key][";
    case RotationAction::LineHorizontal:
      return u"horizontal line][";
    case RotationAction::PageHorizontal:
      return u"horizontal page][";
  }
  return u"";
}

const char16_t* TouchText(uint16_t mode) {
  switch (static_cast<TouchMode>(mode)) {
    case TouchMode::AlwaysOff:
      return u"off]";
    case TouchMode::Switched:
      return u"switched]";
    case TouchMode::AlwaysOn:
      return u"on]";
  }
  return u"";
}

}  // namespace

std::u16string ItemRowText(const ItemRecord& record) {
  std::u16string text;
  if (IsCatchAll(record)) {
    text = u"default,[";
  } else {
    text = u"[";
    text += PatternText(record.processPattern);
    text += u"],[";
    text += PatternText(record.windowPattern);
    text += u"],[";
  }
  text += RotationText(record.rotationAction);
  text += TouchText(record.touchMode);
  return text;
}
