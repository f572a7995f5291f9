/*
 * Joins a head, either the default mark or the two patterns, with a rotation text and a touch text
 * looked up by value.
 */
#include "ItemRowText.h"

namespace {

// Indexed by RotationAction and TouchMode; values beyond them add nothing.
const char16_t* const kRotationTexts[] = {
    u"ignore][", u"vertical line][",   u"vertical page][",
    u"key][",    u"horizontal line][", u"horizontal page][",
};
// Each rotation text opens the bracket that a touch text closes, as in "default,[ignore][off]".
const char16_t* const kTouchTexts[] = {u"off]", u"switched]", u"on]"};

template <size_t N>
const char16_t* TextFor(const char16_t* const (&texts)[N], uint32_t value) {
  // The value is unsigned, so this one comparison catches everything outside the table.
  return value < N ? texts[value] : u"";
}

}  // namespace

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
  text += TextFor(kRotationTexts, record.rotationAction);
  text += TextFor(kTouchTexts, record.touchMode);
  return text;
}
