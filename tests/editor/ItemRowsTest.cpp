// The rows' selected and focused states through inserts, removals and swaps.
#include <gtest/gtest.h>

#include <string>

#include "ItemRows.h"
#include "Items.h"

namespace {

enum class Op { Insert, Remove, Swap, SetStates };

// Rows named by one letter each, as their process patterns.
ItemRows RowsOf(const std::string& names, int selected, int focused) {
  ItemRows rows;
  for (char name : names) {
    std::u16string text(1, static_cast<char16_t>(name));
    rows.Insert(rows.Count(), Item(text));
  }
  rows.SetStates(selected, focused);
  return rows;
}

// The row names in order, "*" after the selected row and "^" after the
// focused one.
std::string Shown(const ItemRows& rows) {
  std::string out;
  for (int i = 0; i < rows.Count(); ++i) {
    out += static_cast<char>(rows.Record(i)->processPattern[0]);
    if (rows.Selected() == i) out += "*";
    if (rows.Focused() == i) out += "^";
  }
  return out;
}

TEST(ItemRows, StatesFollowTheirRows) {
  struct Case {
    const char* name;
    const char* rows;
    int selected, focused;
    Op op;
    int at;
    const char* shown;
  } cases[] = {
      {"insert above both", "abcd", 2, 1, Op::Insert, 0, "xab^c*d"},
      {"insert at the selected row", "abcd", 2, 2, Op::Insert, 2, "abxc*^d"},
      {"insert below both", "abcd", 1, 1, Op::Insert, 2, "ab*^xcd"},
      {"insert at the end", "abcd", 3, 3, Op::Insert, 4, "abcd*^x"},
      {"insert without states", "ab", -1, -1, Op::Insert, 1, "axb"},
      {"insert into no rows", "", -1, -1, Op::Insert, 0, "x"},
      {"insert out of range", "ab", 0, 0, Op::Insert, 3, "a*^b"},
      {"remove the selected row", "abcd", 1, 1, Op::Remove, 1, "ac^d"},
      {"remove the last row", "abcd", 3, 3, Op::Remove, 3, "abc^"},
      {"remove above both", "abcd", 2, 3, Op::Remove, 0, "bc*d^"},
      {"remove below both", "abcd", 1, 1, Op::Remove, 2, "ab*^d"},
      {"remove the only row", "a", 0, 0, Op::Remove, 0, ""},
      {"remove out of range", "ab", 1, 1, Op::Remove, 2, "ab*^"},
      {"swap down the selected row", "abcd", 1, 1, Op::Swap, 1, "ac^b*d"},
      {"swap up the selected row", "abcd", 2, 0, Op::Swap, 1, "a^c*bd"},
      {"swap elsewhere", "abcd", 3, 3, Op::Swap, 0, "bacd*^"},
      {"swap past the end", "abcd", 3, 3, Op::Swap, 3, "abcd*^"},
      {"states out of range are none", "ab", 0, 0, Op::SetStates, 2, "ab"},
      {"states below zero are none", "ab", 0, 0, Op::SetStates, -3, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemRows rows = RowsOf(c.rows, c.selected, c.focused);
    switch (c.op) {
      case Op::Insert:
        rows.Insert(c.at, Item(u"x"));
        break;
      case Op::Remove:
        rows.Remove(c.at);
        break;
      case Op::Swap:
        rows.Swap(c.at);
        break;
      case Op::SetStates:
        rows.SetStates(c.at, c.at);
        break;
    }
    EXPECT_EQ(c.shown, Shown(rows));
  }
}

TEST(ItemRows, ReplaceKeepsTheStatesAndNoRowHasNothing) {
  ItemRows rows = RowsOf("ab", 1, 0);
  rows.Replace(1, Item(u"z"));
  rows.Replace(2, Item(u"y"));
  EXPECT_EQ("a^z*", Shown(rows));
  EXPECT_EQ(u"z", PatternText(rows.Record(1)->processPattern));
  EXPECT_EQ(nullptr, rows.Record(2));
  EXPECT_EQ(nullptr, rows.Record(-1));
  EXPECT_EQ(u"[z],[],[vertical line][off]", rows.Text(1));
  EXPECT_EQ(u"", rows.Text(2));
}

}  // namespace
