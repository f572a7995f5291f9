/*
 * Checks the rules behind a file list with name, size and date columns: how sizes are written,
 * which sort key a tap on a heading gives, how headings and cells show that key, and how entries
 * are ordered. The sort key is the column's number plus one, negative for descending, and the
 * arrow and shading rules read it in that form. The comparators take two indices into a deque of
 * records and return a value whose sign gives the order.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "FileOrder.h"
#include "FileSize.h"

namespace {

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// A unit starts only above its limit: 1024 stays in bytes, 1025 becomes 1K, and 1048576 is still
// 1024K. Division drops the rest, so 2047 is 1K and the largest 32-bit size is 4095M.
TEST(FormatSize, ThresholdsAreStrictAndRemaindersDropped) {
  struct Case {
    uint32_t size;
    const char* text;
  };
  const Case cases[] = {{0, "0"},
                        {1, "1"},
                        {1024, "1024"},
                        {1025, "1K"},
                        {2047, "1K"},
                        {1048576, "1024K"},
                        {1048577, "1M"},
                        {2147483648u, "2048M"},
                        {4294967295u, "4095M"}};
  for (const Case& c : cases) EXPECT_EQ(c.text, Narrow(FormatSize(c.size))) << c.size;
}

// Tapping the sorted column flips its direction, and tapping another one sorts that column
// ascending, whatever the direction was before. Going from 2 to -2 is a second tap on column 1.
TEST(SortKey, HeadingTapsToggleTheSortedColumn) {
  struct Tap {
    int column;
    int sortKeyAfter;
  };
  // From the initial Name ascending.
  const Tap taps[] = {{0, -1}, {0, 1}, {1, 2}, {1, -2}, {1, 2},
                      {2, 3},  {0, 1}, {2, 3}, {2, -3}, {0, 1}};
  int sortKey = kInitialSortKey;
  // The key carries over from tap to tap, so the order of the list matters.
  for (const Tap& t : taps) {
    int before = sortKey;
    sortKey = SortKeyAfterHeadingTap(sortKey, t.column);
    EXPECT_EQ(t.sortKeyAfter, sortKey) << "tap on " << t.column << " from " << before;
  }
  // A column sorted descending sorts ascending on the next tap.
  EXPECT_EQ(2, SortKeyAfterHeadingTap(-2, 1));
}

TEST(SortKey, ArrowsAndShadingFollowTheSortedColumn) {
  struct Case {
    int sortKey;
    // 0 is no arrow, 1 ascending and 2 descending; only the sorted column has one.
    int images[3];
    bool shaded[3];
  };
  const Case cases[] = {
      {1, {1, 0, 0}, {true, false, false}}, {-1, {2, 0, 0}, {true, false, false}},
      {2, {0, 1, 0}, {false, true, false}}, {-2, {0, 2, 0}, {false, true, false}},
      {3, {0, 0, 1}, {false, false, true}}, {-3, {0, 0, 2}, {false, false, true}},
  };
  for (const Case& c : cases) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(c.images[column], HeadingArrowImage(c.sortKey, column))
          << c.sortKey << " column " << column;
      EXPECT_EQ(c.shaded[column] ? 0x00FFE0E0u : 0x00FFFFFFu, CellBackground(c.sortKey, column))
          << c.sortKey << " column " << column;
    }
  }
}

// A record with the platform's field names, as the comparators read them.
struct FileTimeFields {
  uint32_t dwLowDateTime;
  uint32_t dwHighDateTime;
};
// The comparators accept this type because they depend on its field names alone, so these must
// stay as they are.
struct Record {
  uint32_t dwFileAttributes;
  FileTimeFields ftLastWriteTime;
  uint32_t nFileSizeHigh;
  uint32_t nFileSizeLow;
  char16_t cFileName[260];
};

// Takes the high half of the time first, while the struct stores the low half first. The name must
// be shorter than 260 characters; the zeroed record then supplies its terminator.
Record File(const char16_t* name, uint32_t size, uint32_t timeHigh, uint32_t timeLow) {
  Record r = {};
  r.nFileSizeLow = size;
  r.ftLastWriteTime = {timeLow, timeHigh};
  std::u16string n(name);
  n.copy(r.cFileName, n.size());
  return r;
}

// Reduces a result to -1, 0 or 1, because the size of a comparator's value isn't part of the rule.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(Comparators, OrderByNameSizeAndDateBothWays) {
  // Entry 2 has the largest low half but a high half of 0, so it's the earliest only if the high
  // half is compared first. For sizes, 4000000000 minus 10 would turn negative in a signed 32-bit
  // result and reverse the order.
  const std::deque<Record> entries = {
      File(u"alpha.dss", 10, 1, 5),           // 0
      File(u"ALPHA.DSS", 4000000000u, 1, 6),  // 1: same name but for case, huge size
      File(u"beta", 1, 0, 0xFFFFFFFFu),       // 2: earliest date
      File(u"Zulu", 10, 2, 0),                // 3: latest date
  };
  struct Case {
    int (*compare)(intptr_t, intptr_t, const std::deque<Record>&);
    const char* name;
    // Positions in `entries`, not values to compare.
    intptr_t a, b;
    int sign;
  };
  const Case cases[] = {
      {CompareNameAsc, "NameAsc", 0, 1, 0},
      {CompareNameAsc, "NameAsc", 0, 2, -1},
      {CompareNameAsc, "NameAsc", 3, 2, 1},
      {CompareNameDesc, "NameDesc", 0, 2, 1},
      {CompareNameDesc, "NameDesc", 1, 0, 0},
      {CompareSizeAsc, "SizeAsc", 2, 1, -1},
      // Sizes more than 2147483647 apart still compare as unsigned numbers.
      {CompareSizeAsc, "SizeAsc", 1, 0, 1},
      {CompareSizeAsc, "SizeAsc", 0, 3, 0},
      {CompareSizeDesc, "SizeDesc", 1, 0, -1},
      {CompareDateAsc, "DateAsc", 2, 0, -1},
      {CompareDateAsc, "DateAsc", 3, 1, 1},
      {CompareDateAsc, "DateAsc", 0, 1, -1},
      {CompareDateDesc, "DateDesc", 2, 3, 1},
      {CompareDateDesc, "DateDesc", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.sign, Sign(c.compare(c.a, c.b, entries)))
        << c.name << "(" << c.a << ", " << c.b << ")";
  }
}

TEST(Comparators, NamesCompareWithoutCaseBeyondAscii) {
  EXPECT_EQ(0, CompareNamesNoCase(u"\u00C4RGER.txt", u"\u00E4rger.TXT"));
  EXPECT_LT(CompareNamesNoCase(u"a", u"ab"), 0);
  EXPECT_GT(CompareNamesNoCase(u"b", u"A"), 0);
}

}  // namespace
