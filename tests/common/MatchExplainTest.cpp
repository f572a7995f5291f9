/*
 * Checks the answers that explain a match: which line of the exclusion file excluded a name, which
 * row was chosen, and why each earlier row missed. The same inputs also go through IsExcluded and
 * MatchWindow, and both sides must agree, so a change to the matching rules has to be made in the
 * explanation too.
 */
#include <gtest/gtest.h>

#include "Configuration.h"
#include "MatchExplain.h"
#include "RecordBytes.h"
#include "TempFolder.h"
#include "Utf.h"

namespace {

constexpr std::u16string_view kExclusions = u"\\agent\\no_process.txt";

Configuration WithExclusions(TempFolder& temp, const std::string& bytes) {
  temp.MakeFolder(u"\\agent");
  temp.Write(kExclusions, bytes);
  Configuration config;
  LoadExclusions(config, temp.files(), kExclusions);
  return config;
}

}  // namespace

// Lines count from 1, and 0 means not excluded. The pattern list runs from latest to earliest, yet
// the earliest line is wanted: "mail" and "exe" both occur in tmail.exe, and the answer is 2.
TEST(ExcludingLine, NamesTheFirstLineInTheFileThatExcludes) {
  const std::string longLine = std::string(300, 'q') + "\n";  // two pieces
  const struct {
    const char* name;
    std::string bytes;
    std::u16string baseName;
    uint32_t line;
  } cases[] = {
      {"not excluded", "calc\n", u"word.exe", 0},
      {"first line", "calc\nword\n", u"calc.exe", 1},
      {"after a comment and an empty line", "# c\n\nTMAIL\n", u"tmail.exe", 3},
      {"earliest of two fitting lines", "zz\nmail\nexe\n", u"tmail.exe", 2},
      {"CR LF lines", "# c\r\n\r\nword\r\n", u"word.exe", 3},
      {"a one-character last line is skipped", "a\nx", u"x.exe", 0},
      {"a long line's second piece keeps its line", "# c\n" + longLine + "calc\n",
       std::u16string(41, u'q'), 2},
      {"after a long line", longLine + "calc\n", u"calc.exe", 2},
      {"line ends at a NUL, the next still counts", std::string("ab\0cd\nword\n", 11), u"word.exe",
       2},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    Configuration config = WithExclusions(temp, c.bytes);
    EXPECT_EQ(c.line, ExcludingLine(config, c.baseName)) << c.name;
    EXPECT_EQ(c.line != 0, IsExcluded(config.exclusions, c.baseName)) << c.name;
  }
}

// A repeated number, like 7 here, arises when one long line gives two patterns. LineOf takes the
// position in order of adding and gives 0 past the end.
TEST(ExclusionLines, RunsOfConsecutiveLinesShareAnEntry) {
  ExclusionLines lines;
  for (uint32_t line : {1u, 2u, 3u, 7u, 7u, 8u, 20u}) lines.Add(line);
  const uint32_t expected[] = {1, 2, 3, 7, 7, 8, 20};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(expected[i], lines.LineOf(i)) << i;
  EXPECT_EQ(0u, lines.LineOf(7));
  lines.Clear();
  EXPECT_EQ(0u, lines.LineOf(0));
}

// An excluded window is turned away before any row is tried, so its list of misses is empty. For
// tmail.exe the row "TMail" misses by process, because patterns are compared as stored with the
// lower-cased name; the window falls through to the catch-all in row 4.
TEST(ExplainMatch, AgreesWithMatchWindowOverATableOfWindows) {
  TempFolder temp;
  Configuration config = WithExclusions(temp, "# never\nexplorer\nMANILA\n");
  config.items = {Item(u"calc", u""), Item(u"", u"Memo"), Item(u"word", u"Doc"),
                  Item(u"TMail", u""), Item(u"", u"")};
  const struct {
    const char16_t* path;
    const char16_t* title;
    long row;
    uint32_t excludedLine;
    std::vector<RowMiss> earlier;
  } cases[] = {
      {u"\\Windows\\calc.exe", u"Memo", 0, 0, {}},
      {u"C:\\x\\Word.EXE", u"Memo", 1, 0, {RowMiss::Process}},
      {u"word.exe", u"Doc 1", 2, 0, {RowMiss::Process, RowMiss::Title}},
      {u"\\Windows\\tmail.exe",
       u"Inbox",
       4,
       0,
       {RowMiss::Process, RowMiss::Title, RowMiss::ProcessAndTitle, RowMiss::Process}},
      {u"\\Windows\\explorer.exe", u"Desktop", -1, 2, {}},
      {u"\\Windows\\manila.exe", u"Today", -1, 3, {}},
      {u"",
       u"",
       4,
       0,
       {RowMiss::Process, RowMiss::Title, RowMiss::ProcessAndTitle, RowMiss::Process}},
  };
  for (const auto& c : cases) {
    const MatchResult agent = MatchWindow(config, c.path, c.title);
    const MatchExplanation why = ExplainMatch(config, c.path, c.title);
    const std::string name = Utf16ToUtf8(c.path) + " / " + Utf16ToUtf8(c.title);
    EXPECT_EQ(agent.item ? agent.item - config.items.data() : -1, why.row) << name;
    EXPECT_EQ(agent.isManila, why.isManila) << name;
    EXPECT_EQ(c.row, why.row) << name;
    EXPECT_EQ(c.excludedLine, why.excludedLine) << name;
    EXPECT_EQ(c.excludedLine != 0, why.excluded) << name;
    EXPECT_EQ(c.earlier, why.earlier) << name;
  }
}

TEST(ExplainMatch, NoRowFitsAndRowsWithoutARecord) {
  Configuration config;
  config.items = {Item(u"calc", u"")};
  MatchExplanation why = ExplainMatch(config, u"\\Windows\\word.exe", u"Doc");
  // When no row fits, the list of misses covers the whole table.
  EXPECT_EQ(-1, why.row);
  EXPECT_FALSE(why.excluded);
  EXPECT_EQ(std::vector<RowMiss>{RowMiss::Process}, why.earlier);

  const ItemRecord catchAll = Item(u"", u"");
  // A null row stands for one without a valid record. It is noted as a miss and the search goes on
  // to the next row.
  const ItemRecord* rows[] = {nullptr, &catchAll};
  why = ExplainMatch(
      config, 2, [&](size_t row) { return rows[row]; }, u"word.exe", u"Doc");
  EXPECT_EQ(1, why.row);
  EXPECT_EQ(std::vector<RowMiss>{RowMiss::NotARecord}, why.earlier);
}
