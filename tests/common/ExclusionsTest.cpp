#include <gtest/gtest.h>

#include "Configuration.h"
#include "MemoryFiles.h"
#include "TempFolder.h"
#include "Utf.h"

namespace {

constexpr std::u16string_view kExclusions = u"\\agent\\no_process.txt";

// Builds little-endian UTF-16 whatever the host's byte order: the mark FF FE, then the low byte of
// each unit before the high one.
std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::string Repeat(std::string_view text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::u16string Repeat16(std::u16string_view text, size_t times) {
  std::u16string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// The quotes make leading and trailing blanks visible in a failure message, and the patterns
// appear in list order.
std::string Show(const ExclusionList& list) {
  std::string out = "{";
  for (const std::u16string_view pattern : list) out += " \"" + Utf16ToUtf8(pattern) + "\"";
  return out + " }";
}

class ExclusionsTest : public ::testing::Test {
 protected:
  void SetUp() override { m_temp.MakeFolder(u"\\agent"); }
  // Each call overwrites the same file but starts from a new Configuration, so no pattern carries
  // over from an earlier case.
  ExclusionList Load(const std::string& bytes) {
    m_temp.Write(kExclusions, bytes);
    Configuration config;
    LoadExclusions(config, m_temp.files(), kExclusions);
    return config.exclusions;
  }
  TempFolder m_temp;
};

}  // namespace

TEST_F(ExclusionsTest, LinesBecomePatternsInFileOrder) {
  const struct {
    const char* name;
    std::string bytes;
    ExclusionList expected;
  } cases[] = {
      {"comment, empty line, TMAIL, last x without newline", "# comment\n\nTMAIL\nx", {u"tmail"}},
      {"the same x with a newline", "# comment\n\nTMAIL\nx\n", {u"tmail", u"x"}},
      {"order", "one\ntwo\nthree\n", {u"one", u"two", u"three"}},
      {"CR LF reads as LF", "A\r\nbb\r\n#c\r\n\r\n", {u"a", u"bb"}},
      {"lone CR is kept", "a\rb\n\r", {u"a\rb"}},
      {"nothing is trimmed", " \n\tx \n", {u" ", u"\tx "}},
      {"comment only at the start", "a#b\n #c\n", {u"a#b", u" #c"}},
      {"two characters without newline", "ab", {u"ab"}},
      {"UTF-8 is lower-cased beyond ASCII",
       "\xC3\x84"
       "BC.EXE\n\xC4\xB0X\n",
       {u"\u00e4bc.exe", u"ix"}},
      {"UTF-8 byte-order mark is dropped", "\xEF\xBB\xBFTMail\n", {u"tmail"}},
      {"invalid UTF-8 is replaced", "a\xFF\n", {u"a\uFFFD"}},
      {"line ends at a NUL", std::string("ab\0cd\nx\0y\n", 11), {u"ab"}},
      {"empty file", "", {}},
      {"UTF-16", Utf16File(u"# c\r\n\r\nTMAIL\r\nx"), {u"tmail"}},
      {"UTF-16 with newline and non-ASCII", Utf16File(u"X\r\n\u0130\u0410\n"), {u"x", u"i\u0430"}},
      {"UTF-16 odd last byte is dropped", Utf16File(u"ab") + "c", {u"ab"}},
      {"UTF-16 mark alone", "\xFF\xFE", {}},
  };
  for (const auto& c : cases) {
    const ExclusionList got = Load(c.bytes);
    EXPECT_EQ(Show(c.expected), Show(got)) << c.name;
  }
}

TEST_F(ExclusionsTest, LongLinesComeInPiecesOf259) {
  const std::u16string a259 = Repeat16(u"a", 259);
  const struct {
    const char* name;
    std::string bytes;
    ExclusionList expected;
  } cases[] = {
      {"258 and newline", Repeat("A", 258) + "\n", {Repeat16(u"a", 258)}},
      {"259 and newline: the newline alone is skipped", Repeat("A", 259) + "\nb\n", {a259, u"b"}},
      {"300", Repeat("A", 300) + "\n", {a259, Repeat16(u"a", 41)}},
      {"260: one left over", Repeat("A", 260) + "\n", {a259, u"a"}},
      {"260 without newline", Repeat("A", 260), {a259}},
      {"second piece starting with #", Repeat("A", 259) + "#x\n", {a259}},
      {"CR LF at the cut", Repeat("A", 259) + "\r\n", {a259}},
      {"pieces count characters, not bytes",
       Repeat("\xC3\x84", 260) + "\n",
       {Repeat16(u"\u00e4", 259), u"\u00e4"}},
      {"UTF-16 pieces",
       Utf16File(Repeat16(u"B", 518) + u"\r\n"),
       {Repeat16(u"b", 259), Repeat16(u"b", 259)}},
  };
  for (const auto& c : cases) {
    const ExclusionList got = Load(c.bytes);
    EXPECT_EQ(Show(c.expected), Show(got)) << c.name;
  }
}

TEST_F(ExclusionsTest, MissingFileGivesEmptyListAndZeroStamp) {
  Configuration config;
  // Starts from a stamp that is not zero, so the test passes only if loading a missing file resets
  // it.
  config.exclusionStamp = {1, 2};
  LoadExclusions(config, m_temp.files(), kExclusions);
  EXPECT_TRUE(config.exclusions.empty());
  EXPECT_EQ(FileStamp(), config.exclusionStamp);
}

// The pattern "x" occurs in the ending ".exe" itself, so names that must not be excluded end in
// ".com" or have no ending.
TEST(IsExcluded, SubstringOfTheBaseName) {
  const ExclusionList list = {u"x", u"tmail"};
  const struct {
    std::u16string_view base;
    bool excluded;
  } cases[] = {
      {u"tmail.exe", true}, {u"mytmail2.exe", true}, {u"explorer.exe", true},
      {u"calc.com", false}, {u"abctmail", true},     {u"tmail", true},
      {u"tmai", false},     {u"tmzil.com", false},   {u"tmmail.com", false},
      {u"ttmail", true},    {u"tmai.com", false},    {u"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.excluded, IsExcluded(list, c.base)) << Utf16ToUtf8(c.base);
  }
  EXPECT_FALSE(IsExcluded(ExclusionList(), u"tmail.exe"));
}

TEST(IsExcluded, AnyPatternOfALongListCounts) {
  // Patterns too long for the name, patterns of other letters, and one that
  // occurs, at places around the runs in which long patterns are passed over.
  const std::u16string base = u"tmail.exe";
  const std::u16string tooLong = Repeat16(u"t", 10);
  for (const size_t count : {1, 15, 16, 17, 33, 100}) {
    for (size_t at = 0; at < count; ++at) {
      for (const bool shortOthers : {false, true}) {
        ExclusionList list;
        for (size_t i = 0; i < count; ++i) {
          list.PushBack(i == at ? u"mail" : shortOthers && i % 3 ? u"zq" : tooLong);
        }
        EXPECT_TRUE(IsExcluded(list, base)) << count << " patterns, the fitting one at " << at;
        EXPECT_FALSE(IsExcluded(list, u"calc.exe")) << count << " patterns";
      }
    }
  }
  ExclusionList withEmpty = {u"zz", u""};
  EXPECT_TRUE(IsExcluded(withEmpty, u"calc.exe")) << "an empty pattern occurs everywhere";
}

TEST_F(ExclusionsTest, StampFollowsTheFile) {
  // 2001-01-01 00:00:00 UTC as a FILETIME.
  constexpr FileStamp k2001 = {0xC89DC000u, 0x01C07385u};
  Configuration config;
  config.exclusionPath = std::u16string(kExclusions);

  m_temp.Write(kExclusions, "tmail\n");
  // The same instant in Unix seconds: 978307200 + 11644473600 is 12622780800 seconds since 1601,
  // and times 10000000 it is the FILETIME above.
  m_temp.SetWriteTime(kExclusions, 978307200);
  LoadExclusions(config, m_temp.files(), config.exclusionPath);
  EXPECT_EQ(k2001, config.exclusionStamp);
  EXPECT_FALSE(ExclusionFileChanged(config, m_temp.files()));

  // Writing again sets the present time, which differs from the stamp of 2001.
  m_temp.Write(kExclusions, "calc\n");
  EXPECT_TRUE(ExclusionFileChanged(config, m_temp.files())) << "after rewrite";
  EXPECT_TRUE(ExclusionFileChanged(config, m_temp.files())) << "the stamp is not updated";
  // FreeConfiguration must leave exclusionPath in place, since the reload and the checks after it
  // still use it.
  FreeConfiguration(config);
  LoadExclusions(config, m_temp.files(), config.exclusionPath);
  EXPECT_FALSE(ExclusionFileChanged(config, m_temp.files())) << "after reload";

  ASSERT_TRUE(m_temp.files().Remove(kExclusions));
  EXPECT_TRUE(ExclusionFileChanged(config, m_temp.files())) << "after delete";
  // Loading the missing file stores the zero stamp, so its absence is now the known state and no
  // longer a change.
  LoadExclusions(config, m_temp.files(), config.exclusionPath);
  EXPECT_EQ(FileStamp(), config.exclusionStamp);
  EXPECT_FALSE(ExclusionFileChanged(config, m_temp.files())) << "still missing";

  m_temp.Write(kExclusions, "x\n");
  EXPECT_TRUE(ExclusionFileChanged(config, m_temp.files())) << "after create";
}

TEST_F(ExclusionsTest, ReloadFollowsARewriteARemovalAndACreation) {
  Configuration config;
  config.exclusionPath = std::u16string(kExclusions);
  m_temp.Write(kExclusions, "tmail\n");
  m_temp.SetWriteTime(kExclusions, 978307200);
  LoadExclusions(config, m_temp.files(), config.exclusionPath);
  EXPECT_FALSE(ReloadExclusionsIfChanged(config, m_temp.files())) << "unchanged";
  EXPECT_EQ(1u, MatchWindow(config, u"tmail.exe", u"").excludedLine);

  m_temp.Write(kExclusions, "# calc\ncalc\n");
  EXPECT_TRUE(ReloadExclusionsIfChanged(config, m_temp.files()));
  EXPECT_EQ(0u, MatchWindow(config, u"tmail.exe", u"").excludedLine) << "the old list is gone";
  EXPECT_EQ(2u, MatchWindow(config, u"calc.exe", u"").excludedLine);
  EXPECT_EQ(1u, config.exclusions.size());
  EXPECT_FALSE(ReloadExclusionsIfChanged(config, m_temp.files())) << "read once";

  ASSERT_TRUE(m_temp.files().Remove(kExclusions));
  EXPECT_TRUE(ReloadExclusionsIfChanged(config, m_temp.files()));
  EXPECT_EQ(0u, config.exclusions.size()) << "a removed file excludes nothing";
  EXPECT_FALSE(ReloadExclusionsIfChanged(config, m_temp.files()));

  m_temp.Write(kExclusions, "tmail\n");
  EXPECT_TRUE(ReloadExclusionsIfChanged(config, m_temp.files()));
  EXPECT_EQ(1u, MatchWindow(config, u"tmail.exe", u"").excludedLine);
}

// A writer that shares nothing keeps the file from being opened while its
// stamp is already the new one: the file is read once it can be opened.
TEST(ExclusionFileHeld, AFileThatCouldNotBeOpenedIsReadOnceItCanBe) {
  MemoryFiles files;
  Configuration config;
  config.exclusionPath = u"no_process.txt";
  files.files[config.exclusionPath] = "calc\n";
  files.stamps[config.exclusionPath] = FileStamp{7, 0};
  files.failOpenRead = true;
  EXPECT_FALSE(LoadExclusions(config, files, config.exclusionPath));
  EXPECT_EQ(0u, config.exclusions.size());
  EXPECT_FALSE(ExclusionFileChanged(config, files)) << "still held";
  EXPECT_FALSE(ReloadExclusionsIfChanged(config, files));

  files.failOpenRead = false;
  EXPECT_TRUE(ExclusionFileChanged(config, files)) << "let go, its stamp unchanged";
  EXPECT_TRUE(ReloadExclusionsIfChanged(config, files));
  EXPECT_EQ(1u, MatchWindow(config, u"calc.exe", u"").excludedLine);
  EXPECT_FALSE(ExclusionFileChanged(config, files)) << "read once";

  // A file that is not there is no change, as before.
  files.files.clear();
  files.stamps.clear();
  EXPECT_TRUE(ReloadExclusionsIfChanged(config, files)) << "removed";
  EXPECT_FALSE(ExclusionFileChanged(config, files));
}

TEST_F(ExclusionsTest, NeverExistedIsNoChange) {
  Configuration config;
  config.exclusionPath = std::u16string(kExclusions);
  LoadExclusions(config, m_temp.files(), config.exclusionPath);
  EXPECT_FALSE(ExclusionFileChanged(config, m_temp.files()));
  // Asked twice to show that the query itself leaves nothing behind that would look like a change.
  EXPECT_FALSE(ExclusionFileChanged(config, m_temp.files()));
}

TEST_F(ExclusionsTest, LinesCountedAsTheFileHasThem) {
  // A line longer than 259 characters is read in pieces that share its number;
  // a line ends at a NUL, so "z" then counts as one character and is skipped.
  m_temp.Write(kExclusions,
               "#c\n\nab\n" + std::string(300, 'q') + std::string("\nzz\0w\nz\0w\nlast", 14));
  Configuration config;
  LoadExclusions(config, m_temp.files(), kExclusions);
  std::vector<std::pair<std::u16string, size_t>> got;
  size_t ordinal = 0;
  for (const std::u16string_view pattern : config.exclusions)
    got.emplace_back(pattern, config.exclusionLines.LineOf(ordinal++));
  const std::vector<std::pair<std::u16string, size_t>> expected = {{u"ab", 3},
                                                                   {std::u16string(259, u'q'), 4},
                                                                   {std::u16string(41, u'q'), 4},
                                                                   {u"zz", 5},
                                                                   {u"last", 7}};
  EXPECT_EQ(expected, got);
}
