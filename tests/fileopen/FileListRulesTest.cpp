#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileOrder.h"
#include "FileSize.h"
#include "ListColours.h"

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

// The old numeric form of a key: the 1-based column, negative descending.
int Code(SortKey key) {
  int column = static_cast<int>(key.column) + 1;
  return key.descending ? -column : column;
}
SortKey FromCode(int code) {
  return SortKey{static_cast<SortColumn>((code < 0 ? -code : code) - 1), code < 0};
}

TEST(SortKey, HeadingTapsToggleTheSortedColumn) {
  struct Tap {
    int column;
    int sortKeyAfter;
  };
  // From the initial Name ascending.
  const Tap taps[] = {{0, -1}, {0, 1}, {1, 2}, {1, -2}, {1, 2},
                      {2, 3},  {0, 1}, {2, 3}, {2, -3}, {0, 1}};
  SortKey key = kInitialSortKey;
  for (const Tap& t : taps) {
    int before = Code(key);
    key = key.AfterHeadingTap(t.column);
    EXPECT_EQ(t.sortKeyAfter, Code(key)) << "tap on " << t.column << " from " << before;
  }
  // A column sorted descending sorts ascending on the next tap.
  EXPECT_EQ(2, Code(FromCode(-2).AfterHeadingTap(1)));
}

TEST(SortKey, ArrowsAndShadingFollowTheSortedColumn) {
  struct Case {
    int sortKey;
    int images[3];
    bool shaded[3];
  };
  const Case cases[] = {
      {1, {1, 0, 0}, {true, false, false}}, {-1, {2, 0, 0}, {true, false, false}},
      {2, {0, 1, 0}, {false, true, false}}, {-2, {0, 2, 0}, {false, true, false}},
      {3, {0, 0, 1}, {false, false, true}}, {-3, {0, 0, 2}, {false, false, true}},
  };
  for (const Case& c : cases) {
    SortKey key = FromCode(c.sortKey);
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(c.images[column], key.ArrowImage(column)) << c.sortKey << " column " << column;
      EXPECT_EQ(c.shaded[column] ? 0x00FFE0E0u : 0x00FFFFFFu,
                CellBackground(key, column, ListColours{}))
          << c.sortKey << " column " << column;
    }
  }
}

FileEntry File(const char16_t* name, uint32_t size, uint32_t timeHigh, uint32_t timeLow) {
  FileEntry e;
  e.name = name;
  e.size = size;
  e.lastWrite = (static_cast<uint64_t>(timeHigh) << 32) | timeLow;
  return e;
}

// Reduces a result to -1, 0 or 1, because the size of a comparator's value isn't part of the rule.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(Comparators, OrderByNameSizeAndDateBothWays) {
  const std::vector<FileEntry> entries = {
      File(u"alpha.dss", 10, 1, 5),           // 0
      File(u"ALPHA.DSS", 4000000000u, 1, 6),  // 1: same name but for case, huge size
      File(u"beta", 1, 0, 0xFFFFFFFFu),       // 2: earliest date
      File(u"Zulu", 10, 2, 0),                // 3: latest date
  };
  struct Case {
    int sortKey;
    size_t a, b;
    int sign;
  };
  const Case cases[] = {
      {1, 0, 1, 0},
      {1, 0, 2, -1},
      {1, 3, 2, 1},
      {-1, 0, 2, 1},
      {-1, 1, 0, 0},
      {2, 2, 1, -1},
      // Sizes more than 2147483647 apart still compare as unsigned numbers.
      {2, 1, 0, 1},
      {2, 0, 3, 0},
      {-2, 1, 0, -1},
      {3, 2, 0, -1},
      {3, 3, 1, 1},
      {3, 0, 1, -1},
      {-3, 2, 3, 1},
      {-3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.sign, Sign(CompareEntries(entries[c.a], entries[c.b], FromCode(c.sortKey))))
        << "key " << c.sortKey << " (" << c.a << ", " << c.b << ")";
  }
}

TEST(Comparators, NamesCompareWithoutCaseBeyondAscii) {
  EXPECT_EQ(0, CompareNamesNoCase(u"\u00C4RGER.txt", u"\u00E4rger.TXT"));
  EXPECT_LT(CompareNamesNoCase(u"a", u"ab"), 0);
  EXPECT_GT(CompareNamesNoCase(u"b", u"A"), 0);
}

}  // namespace
