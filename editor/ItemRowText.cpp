#include "ItemRowText.h"

#include "ItemValueNames.h"

std::u16string ItemRowText(const ItemRecord& record) {
  const std::u16string_view process = PatternText(record.processPattern);
  const std::u16string_view window = PatternText(record.windowPattern);
  std::u16string text;
  text.reserve(process.size() + window.size() + 32);
  if (IsCatchAll(record)) {
    text = u"default,[";
  } else {
    text = u"[";
    text += process;
    text += u"],[";
    text += window;
    text += u"],[";
  }
  // A value beyond the enumeration adds nothing.
  if (const auto rotation = RotationRowText(record.rotationAction)) {
    text += *rotation;
    text += u"][";
  }
  if (const auto touch = TouchRowText(record.touchMode)) {
    text += *touch;
    text += u"]";
  }
  return text;
}
