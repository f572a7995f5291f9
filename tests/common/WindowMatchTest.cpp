// The one matcher: the exclusion line that keeps a process out, the row that
// governs, and the reason each earlier row does not fit.
#include <gtest/gtest.h>

#include "Configuration.h"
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

TEST(WindowMatch, NamesTheFirstLineInTheFileThatExcludes) {
  const std::string longLine = std::string(300, 'q') + "\n";  // two pieces
  std::string longNames;
  for (int i = 0; i < 20; ++i) longNames += std::string(12, 'm') + "\n";
  const struct {
    const char* name;
    std::string bytes;
    std::u16string path;
    uint32_t line;
    std::u16string pattern;
  } cases[] = {
      {"not excluded", "calc\n", u"word.exe", 0, u""},
      {"first line", "calc\nword\n", u"\\w\\calc.exe", 1, u"calc"},
      {"after a comment and an empty line", "# c\n\nTMAIL\n", u"C:\\TMail.exe", 3, u"tmail"},
      {"earliest of two fitting lines", "zz\nmail\nexe\n", u"tmail.exe", 2, u"mail"},
      {"earliest after a run of patterns too long for the name", longNames + "mail\nexe\n",
       u"tmail.exe", 21, u"mail"},
      {"CR LF lines", "# c\r\n\r\nword\r\n", u"word.exe", 3, u"word"},
      {"a one-character last line is skipped", "a\nx", u"x.exe", 0, u""},
      {"a long line's second piece keeps its line", "# c\n" + longLine + "calc\n",
       std::u16string(41, u'q'), 2, std::u16string(41, u'q')},
      {"after a long line", longLine + "calc\n", u"calc.exe", 2, u"calc"},
      {"line ends at a NUL, the next still counts", std::string("ab\0cd\nword\n", 11), u"word.exe",
       2, u"word"},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    Configuration config = WithExclusions(temp, c.bytes);
    config.items = {Item(u"", u"")};
    const WindowMatch match = MatchWindow(config, c.path, u"Title");
    EXPECT_EQ(c.line, match.excludedLine) << c.name;
    EXPECT_EQ(c.line != 0, match.excluded) << c.name;
    EXPECT_EQ(Utf16ToUtf8(c.pattern), Utf16ToUtf8(match.excludedBy)) << c.name;
    EXPECT_EQ(c.line != 0, IsExcluded(config.exclusions, match.baseName)) << c.name;
    EXPECT_EQ(c.line != 0 ? -1 : 0, match.row) << c.name;
  }
}

TEST(ExclusionLines, RunsOfConsecutiveLinesShareAnEntry) {
  ExclusionLines lines;
  for (uint32_t line : {1u, 2u, 3u, 7u, 7u, 8u, 20u}) lines.Add(line);
  const uint32_t expected[] = {1, 2, 3, 7, 7, 8, 20};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(expected[i], lines.LineOf(i)) << i;
  EXPECT_EQ(0u, lines.LineOf(7));
  lines.Clear();
  EXPECT_EQ(0u, lines.LineOf(0));
}

TEST(WindowMatch, TheRowAndWhyEachEarlierRowDoesNotFit) {
  TempFolder temp;
  Configuration config = WithExclusions(temp, "# never\nexplorer\nMANILA\n");
  config.items = {Item(u"calc", u""), Item(u"", u"Memo"), Item(u"word", u"Doc"),
                  Item(u"TMail", u""), Item(u"", u"")};
  const struct {
    const char16_t* path;
    const char16_t* title;
    long row;
    uint32_t excludedLine;
    bool isManila;
    std::vector<RowMiss> earlier;
  } cases[] = {
      {u"\\Windows\\calc.exe", u"Memo", 0, 0, false, {}},
      {u"C:\\x\\Word.EXE", u"Memo", 1, 0, false, {RowMiss::Process}},
      {u"word.exe", u"Doc 1", 2, 0, false, {RowMiss::Process, RowMiss::Title}},
      {u"\\Windows\\tmail.exe",
       u"Inbox",
       4,
       0,
       false,
       {RowMiss::Process, RowMiss::Title, RowMiss::ProcessAndTitle, RowMiss::Process}},
      {u"\\Windows\\explorer.exe", u"Desktop", -1, 2, false, {}},
      {u"\\Windows\\manila.exe", u"Today", -1, 3, true, {}},
      {u"",
       u"",
       4,
       0,
       false,
       {RowMiss::Process, RowMiss::Title, RowMiss::ProcessAndTitle, RowMiss::Process}},
  };
  for (const auto& c : cases) {
    const WindowMatch match = MatchWindow(config, c.path, c.title);
    const std::string name = Utf16ToUtf8(c.path) + " / " + Utf16ToUtf8(c.title);
    EXPECT_EQ(c.row, match.row) << name;
    EXPECT_EQ(c.row < 0 ? nullptr : &config.items[static_cast<size_t>(c.row)], match.item) << name;
    EXPECT_EQ(c.isManila, match.isManila) << name;
    EXPECT_EQ(c.excludedLine, match.excludedLine) << name;
    EXPECT_EQ(c.excludedLine != 0, match.excluded) << name;
    EXPECT_EQ(c.earlier, EarlierRows(match, config.items, c.title)) << name;
  }
}

TEST(WindowMatch, NoRowFitsAndRowsWithoutARecord) {
  Configuration config;
  config.items = {Item(u"calc", u"")};
  WindowMatch match = MatchWindow(config, u"\\Windows\\word.exe", u"Doc");
  EXPECT_EQ(-1, match.row);
  EXPECT_EQ(nullptr, match.item);
  EXPECT_FALSE(match.excluded);
  EXPECT_EQ(std::vector<RowMiss>{RowMiss::Process}, EarlierRows(match, config.items, u"Doc"));

  const ItemRecord catchAll = Item(u"", u"");
  const ItemRecord* const rows[] = {nullptr, &catchAll};
  const MatchRows asked(rows, 2, [](const void* all, size_t row) {
    return static_cast<const ItemRecord* const*>(all)[row];
  });
  match = MatchWindow(config, asked, u"word.exe", u"Doc");
  EXPECT_EQ(1, match.row);
  EXPECT_EQ(&catchAll, match.item);
  EXPECT_EQ(std::vector<RowMiss>{RowMiss::NotARecord}, EarlierRows(match, asked, u"Doc"));
}
