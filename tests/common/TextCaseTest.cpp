/*
 * Checks ToLowerUnit on chosen characters and on all 65,536 units, then ToLower on whole strings.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "LowerCaseCases.h"
#include "TextCase.h"

namespace {
std::string Hex(char16_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}
}  // namespace

TEST(TextCase, SpreadOfCodePoints) {
  for (const LowerCaseCase& c : kLowerCaseCases) {
    EXPECT_EQ(Hex(c.lower), Hex(ToLowerUnit(c.unit))) << "lower-casing " << Hex(c.unit);
  }
}

TEST(TextCase, WholePlaneIsStableAndKnown) {
  // The counter is wider than char16_t, which would wrap to 0 after 0xFFFF and never end the loop.
  for (uint32_t c = 0; c <= 0xFFFF; ++c) {
    const char16_t lower = ToLowerUnit(static_cast<char16_t>(c));
    ASSERT_EQ(lower, ToLowerUnit(lower)) << Hex(static_cast<char16_t>(c));
    if (c < 0x80) {
      ASSERT_EQ(c >= 'A' && c <= 'Z' ? c + 32 : c, lower);
    }
  }
  // The hash covers the units the chosen cases leave out.
  EXPECT_EQ(kLowerCasePlaneHash, LowerCasePlaneHash());
}

TEST(TextCase, StringKeepsLengthAndSurrogatePairs) {
  EXPECT_EQ(u"\\windows\\tmail.exe", ToLower(u"\\Windows\\TMail.EXE"));
  // Each unit maps to one unit, so U+0130 becomes a plain i and the surrogate pair stays whole.
  EXPECT_EQ(u"i\u00e4\U0001F600", ToLower(u"\u0130\u00c4\U0001F600"));
  EXPECT_EQ(u"", ToLower(u""));
}
