#include <gtest/gtest.h>

#include "Configuration.h"
#include "RecordBytes.h"
#include "SettingsFiles.h"
#include "TempFolder.h"
#include "Utf.h"

namespace {

// The index of the chosen item, or -1 for none.
int Chosen(const Configuration& config, const WindowMatch& result) {
  if (!result.item) return -1;
  return static_cast<int>(result.item - config.items.data());
}

struct MatchCase {
  const char16_t* path;
  const char16_t* title;
  int item;
  bool isManila;
};

void ExpectMatches(const Configuration& config, std::initializer_list<MatchCase> cases) {
  for (const MatchCase& c : cases) {
    const WindowMatch result = MatchWindow(config, c.path, c.title);
    EXPECT_EQ(c.item, Chosen(config, result))
        << Utf16ToUtf8(c.path) << " / " << Utf16ToUtf8(c.title);
    EXPECT_EQ(c.isManila, result.isManila) << Utf16ToUtf8(c.path);
  }
}

}  // namespace

TEST(MatchWindow, ProcessPatternAsStoredTitleCaseSensitive) {
  const struct {
    const char16_t* process;
    const char16_t* window;
    bool matches;
  } cases[] = {
      {u"mail", u"", true},     {u"TMail", u"", false},      {u"inbox", u"", false},
      {u"", u"Inbox", true},    {u"", u"inbox", false},      {u"tmail.exe", u"Inb", true},
      {u"windows", u"", false}, {u"mail", u"Outbox", false}, {u"", u"", true},
  };
  for (const auto& c : cases) {
    Configuration config;
    config.items = {Item(c.process, c.window)};
    const WindowMatch result = MatchWindow(config, u"\\Windows\\TMail.exe", u"Inbox");
    EXPECT_EQ(c.matches, result.item == &config.items[0])
        << Utf16ToUtf8(c.process) << " / " << Utf16ToUtf8(c.window);
    EXPECT_FALSE(result.isManila);
  }
}

// The row for calc with Memo can never be chosen: row 0 has the same process pattern and an empty
// title, and comes first.
TEST(MatchWindow, FirstFittingItemInOrder) {
  Configuration config;
  config.items = {Item(u"calc", u""), Item(u"", u""), Item(u"calc", u"Memo")};
  ExpectMatches(config, {
                            {u"\\Windows\\calc.exe", u"Memo", 0, false},
                            {u"\\Windows\\word.exe", u"Memo", 1, false},
                            {u"\\Windows\\word.exe", u"", 1, false},
                            {u"calc.exe", u"", 0, false},
                        });
}

// The flag is set even when an exclusion leaves the window without an item. It needs the whole
// base name, in either case, so "manila.exe.bak" and "xmanila.exe" do not set it.
TEST(MatchWindow, ExclusionWinsButManilaIsStillSeen) {
  Configuration config;
  config.items = {Item(u"", u"")};
  config.exclusions = {u"manila", u"tmail"};
  ExpectMatches(config, {
                            {u"\\Windows\\manila.exe", u"", -1, true},
                            {u"\\Windows\\MANILA.EXE", u"Today", -1, true},
                            {u"\\Windows\\TMail.exe", u"Inbox", -1, false},
                            {u"\\Windows\\calc.exe", u"", 0, false},
                            // Only the base name counts, for exclusions and patterns alike.
                            {u"\\tmail\\calc.exe", u"", 0, false},
                        });
  config.exclusions.clear();
  ExpectMatches(config, {
                            {u"\\Windows\\manila.exe", u"", 0, true},
                            {u"manila.exe", u"", 0, true},
                            {u"\\Windows\\manila.exe.bak", u"", 0, false},
                            {u"\\Windows\\xmanila.exe", u"", 0, false},
                        });
}

// The rows are set directly here, without LoadItems, so no default record catches the window.
TEST(MatchWindow, NoItemFits) {
  Configuration config;
  config.items = {Item(u"calc", u""), Item(u"", u"Memo")};
  ExpectMatches(config, {{u"\\Windows\\word.exe", u"Notes", -1, false}});
  config.items.clear();
  ExpectMatches(config, {{u"\\Windows\\word.exe", u"Notes", -1, false}});
}

TEST(MatchWindow, PatternWithoutTerminatorEndsAtTheField) {
  Configuration config;
  ItemRecord item = Item(u"", u"");
  // Fills the whole field and leaves no terminator. The pattern is then exactly 260 letters: a
  // name with 260 fits and one with 259 does not. Reading on into the next field would make the
  // pattern longer, and the first case would fail.
  std::fill(std::begin(item.processPattern), std::end(item.processPattern), u'a');
  SetPatternText(item.windowPattern, u"W");
  config.items = {item};
  const std::u16string a260(260, u'a');
  const std::u16string a259(259, u'a');
  // The temporary strings live until the end of the whole call, so the c_str() pointers stay valid
  // while the cases run.
  ExpectMatches(config, {
                            {(a260 + u".exe").c_str(), u"W", 0, false},
                            {(a259 + u".exe").c_str(), u"W", -1, false},
                            {(a260 + u".exe").c_str(), u"", -1, false},
                        });
}

TEST(MatchWindow, WindowPatternWithoutTerminatorEndsAtTheField) {
  Configuration config;
  // The unit after the field (the rotation action's low half) is 1, not 0.
  ItemRecord item = Item(u"calc", u"");
  // The pattern must stop after 260 letters. If the unit 1 behind it were taken in, the title with
  // " and more" would no longer fit.
  std::fill(std::begin(item.windowPattern), std::end(item.windowPattern), u'W');
  config.items = {item};
  const std::u16string w260(260, u'W');
  ExpectMatches(config, {
                            {u"\\Windows\\calc.exe", (w260 + u" and more").c_str(), 0, false},
                            {u"\\Windows\\calc.exe", std::u16string(259, u'W').c_str(), -1, false},
                        });
}

constexpr std::u16string_view kSettingsPath = u"\\user\\Trundle\\settings.dss";

class LoadItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp.MakeFolder(u"\\agent");
    m_temp.MakeFolder(u"\\user\\Trundle");
  }
  TempFolder m_temp;
};

TEST_F(LoadItemsTest, DefaultRecordAppendedWithoutCatchAll) {
  ItemRecord markerless = Item(u"", u"");
  markerless.marker = 0;
  markerless.rotationAction = static_cast<uint32_t>(RotationAction::PageHorizontal);
  const ItemRecord calc = Item(u"calc", u"", RotationAction::Keypress);
  const ItemRecord memo = Item(u"", u"Memo", RotationAction::Ignore);
  const struct {
    const char* name;
    std::vector<ItemRecord> file;
    bool defaultAppended;
  } cases[] = {
      {"no catch-all", {calc, memo}, true},
      {"empty file", {}, true},
      {"catch-all second", {calc, markerless, memo}, false},
      {"catch-all last", {calc, memo, MakeDefaultRecord()}, false},
  };
  for (const auto& c : cases) {
    m_temp.Write(kSettingsPath, RecordBytes(c.file) + "trailing fragment");
    Configuration config;
    LoadItems(config, m_temp.files(), kSettingsPath);
    std::vector<ItemRecord> expected = c.file;
    if (c.defaultAppended) expected.push_back(MakeDefaultRecord());
    EXPECT_EQ(RecordBytes(expected), RecordBytes(config.items)) << c.name;
  }
}

TEST_F(LoadItemsTest, WindowMatchingNoFileItemGetsTheDefault) {
  m_temp.Write(kSettingsPath, RecordBytes({Item(u"calc", u"")}));
  Configuration config;
  LoadItems(config, m_temp.files(), kSettingsPath);
  ASSERT_EQ(2u, config.items.size());
  const WindowMatch result = MatchWindow(config, u"\\Windows\\word.exe", u"Letter");
  ASSERT_NE(nullptr, result.item);
  EXPECT_TRUE(SameBytes(MakeDefaultRecord(), *result.item));
}

TEST_F(LoadItemsTest, MissingSettingsFileGivesTheDefaultAlone) {
  Configuration config;
  LoadItems(config, m_temp.files(), kSettingsPath);
  ASSERT_EQ(1u, config.items.size());
  EXPECT_TRUE(SameBytes(MakeDefaultRecord(), config.items[0]));
}

TEST_F(LoadItemsTest, LoadAndFreeConfiguration) {
  const TrundlePaths paths(u"\\agent\\TrundleAgent.exe", u"\\user", u"\\user\\local");
  m_temp.Write(paths.templateFile(), RecordBytes({Item(u"calc", u""), Item(u"", u"")}));
  m_temp.Write(u"\\agent\\no_process.txt", "# never\nTMAIL\n");

  Configuration config;
  LoadConfiguration(config, m_temp.files(), paths);
  EXPECT_EQ(m_temp.Read(paths.templateFile()), m_temp.Read(kSettingsPath));
  EXPECT_EQ(kSettingsPath, config.settingsPath);
  EXPECT_EQ(u"\\user\\Trundle\\no_process.txt", config.exclusionPath);
  EXPECT_EQ("# never\nTMAIL\n", m_temp.Read(config.exclusionPath))
      << "seeded from the agent's folder";
  EXPECT_NE(FileStamp(), config.exclusionStamp);
  EXPECT_EQ(ExclusionList({u"tmail"}), config.exclusions);
  EXPECT_EQ(2u, config.items.size());
  ExpectMatches(config, {
                            {u"\\Windows\\calc.exe", u"", 0, false},
                            {u"\\Windows\\TMail.exe", u"Inbox", -1, false},
                            {u"\\Windows\\word.exe", u"", 1, false},
                        });

  FreeConfiguration(config);
  EXPECT_TRUE(config.items.empty());
  EXPECT_TRUE(config.exclusions.empty());
}

TEST_F(LoadItemsTest, UnknownUserFolderGivesNoExclusionFile) {
  m_temp.Write(u"\\agent\\no_process.txt", "calc\n");

  Configuration config;
  LoadConfiguration(config, m_temp.files(), TrundlePaths(u"\\agent\\TrundleAgent.exe", u"", u""));
  EXPECT_EQ(u"", config.exclusionPath);
  EXPECT_TRUE(config.exclusions.empty());
  EXPECT_EQ(FileStamp(), config.exclusionStamp);
  EXPECT_FALSE(ExclusionFileChanged(config, m_temp.files()));
  EXPECT_EQ(0, Chosen(config, MatchWindow(config, u"\\Windows\\calc.exe", u"")));
}
