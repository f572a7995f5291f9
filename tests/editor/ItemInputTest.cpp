/*
 * Checks the steps between the item dialog's fields and a record: text read as a number or a
 * pattern, the check before a record is accepted, and numbers turned back into text. Each test
 * runs a table of inputs through one free function, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ItemInput.h"
#include "Items.h"

namespace {

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Reading skips leading blanks, takes a sign and stops at the first character that is no digit, so
// "- 5" gives 0. A minus wraps: -1 becomes 0xFFFFFFFF.
TEST(ItemInput, NumberReading) {
  struct Case {
    std::u16string text;
    uint32_t value;
  } cases[] = {
      {u"30 (Medium)", 30}, {u"0 (unlimited)", 0}, {u"abc", 0},
      {u"  45xyz", 45},     {u"70000", 70000},     {u"", 0},
      {u"+12", 12},         {u"-1", 0xFFFFFFFFu},  {u"\t 90 (Very slow)", 90},
      {u"4294967296", 0},   {u"- 5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, LeadingNumber(c.text)) << Narrow(c.text);
  // The auto-repeat field keeps 16 bits.
  EXPECT_EQ(4464, static_cast<uint16_t>(LeadingNumber(u"70000")));
}

// Blanks at the ends go before the length counts, so 2 + 259 + 2 units still fit. At 260 the text
// is dropped whole, not cut. A "<" refuses the text only when it comes first.
TEST(ItemInput, PatternReading) {
  std::u16string longest(259, u'p');
  std::u16string tooLong(260, u'p');
  struct Case {
    std::u16string text;
    std::u16string stored;
  } cases[] = {
      {u"<any process>", u""},
      {u"<error enuminating processes>", u""},
      {u"  <typed", u""},
      {u"  tmail.exe  ", u"tmail.exe"},
      {u"My  Window", u"My  Window"},
      {u" \t ", u""},
      {longest, longest},
      {tooLong, u""},
      {u"  " + longest + u"  ", longest},
      {u"a<b", u"a<b"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.stored, PatternFromBox(c.text)) << Narrow(c.text);
}

// Rotation 3 is the keypress action and needs both key codes. The pattern check runs before it.
TEST(ItemInput, OkChecks) {
  ItemRecord empty = Item(u"");
  ItemRecord keyOnlyCw = Item(u"calc", u"", 3);
  keyOnlyCw.cwKeyCode = 0x26;
  ItemRecord keyBoth = keyOnlyCw;
  keyBoth.ccwKeyCode = 0x28;
  ItemRecord keyNone = Item(u"calc", u"", 3);
  ItemRecord noSelection = Item(u"calc", u"", 0xFFFFFFFFu);
  struct Case {
    const char* name;
    ItemRecord record;
    bool catchAll;
    ItemCheck check;
  } cases[] = {
      {"both patterns empty", empty, false, ItemCheck::NeedPattern},
      {"catch-all may be empty", empty, true, ItemCheck::Ok},
      {"window pattern alone", Item(u"", u"Inbox"), false, ItemCheck::Ok},
      {"keypress with one key", keyOnlyCw, false, ItemCheck::NeedBothKeys},
      {"keypress with no key", keyNone, false, ItemCheck::NeedBothKeys},
      {"keypress with both keys", keyBoth, false, ItemCheck::Ok},
      {"no rotation selected", noSelection, false, ItemCheck::Ok},
      {"empty patterns come first", Item(u"", u"", 3), false, ItemCheck::NeedPattern},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check, CheckItem(c.record, c.catchAll)) << c.name;
}

// The key code is hexadecimal without padding, the key data padded to eight digits.
TEST(ItemInput, Texts) {
  EXPECT_EQ("26|00480001", Narrow(KeyText(0x26, 0x00480001)));
  EXPECT_EQ("0|00000000", Narrow(KeyText(0, 0)));
  EXPECT_EQ("FFFFFFFF|C0000001", Narrow(KeyText(0xFFFFFFFF, 0xC0000001)));
  EXPECT_EQ("30", Narrow(DecimalText(30)));
  EXPECT_EQ("4294967295", Narrow(DecimalText(0xFFFFFFFF)));
  EXPECT_EQ("0", Narrow(DecimalText(0)));
}

}  // namespace
