// The status bar's answer over the editor's rows as the list rules change
// them, unsaved.
#include <gtest/gtest.h>

#include "ItemList.h"
#include "Items.h"
#include "RuleStatusText.h"
#include "Utf.h"

namespace {

class RuleStatusTest : public ::testing::Test {
 protected:
  RuleStatusTest() {
    m_list.Load({Item(u"notepad"), Item(u"", u"Notes"), MakeDefaultRecord()});
    m_exclusions.exclusions = {u"secret"};
    m_exclusions.exclusionLines.Add(4);
  }
  std::string Answer(const char16_t* path, const char16_t* title) {
    SeenWindow window{true, path, title};
    const ItemRows& rows = m_list.Rows();
    return Utf16ToUtf8(RuleStatusText(rows, window, MatchSeenWindow(rows, m_exclusions, window)));
  }
  void Select(int row) { m_list.SetStates(row, row); }

  ItemList m_list;
  Configuration m_exclusions;
};

}  // namespace

TEST_F(RuleStatusTest, NamesTheWindowAndTheRowThatGovernsIt) {
  const char* const kPad = "notepad.exe \"Notes - Notepad\": ";
  EXPECT_EQ(std::string(kPad) + "row 1 [notepad],[],[vertical line][off]",
            Answer(u"C:\\windows\\Notepad.exe", u"Notes - Notepad"));
  EXPECT_EQ("word.exe \"Notes\": row 2 [],[Notes],[vertical line][off]",
            Answer(u"C:\\w\\word.exe", u"Notes"));
  EXPECT_EQ("word.exe \"Doc\": row 3 default,[vertical line][off]",
            Answer(u"C:\\w\\word.exe", u"Doc"));
  EXPECT_EQ("secret.exe \"Doc\": excluded (no_process.txt line 4)",
            Answer(u"C:\\w\\secret.exe", u"Doc"));

  // Unsaved edits: delete the first row, then the second row moves up.
  Select(0);
  m_list.DeleteSelected();
  EXPECT_EQ(std::string(kPad) + "row 1 [],[Notes],[vertical line][off]",
            Answer(u"C:\\windows\\notepad.exe", u"Notes - Notepad"));
  m_list.StoreItem(BeforeLastPosition, Item(u"note", u"Notepad"));
  Select(1);
  m_list.MoveUp();
  EXPECT_EQ(std::string(kPad) + "row 1 [note],[Notepad],[vertical line][off]",
            Answer(u"C:\\windows\\notepad.exe", u"Notes - Notepad"));
  m_list.StoreItem(0, Item(u"calc"));
  EXPECT_EQ(std::string(kPad) + "row 2 [],[Notes],[vertical line][off]",
            Answer(u"C:\\windows\\notepad.exe", u"Notes - Notepad"));
  EXPECT_TRUE(m_list.Modified()) << "none of it saved";
}

TEST_F(RuleStatusTest, NoRowFitsAndNothingSeenYet) {
  ItemRows bare;
  bare.Insert(0, Item(u"calc"));
  ItemRecord invalid = MakeDefaultRecord();
  invalid.marker = 0;
  bare.Insert(1, invalid);
  SeenWindow window{true, u"word.exe", u"Doc"};
  const WindowMatch why = MatchSeenWindow(bare, m_exclusions, window);
  EXPECT_EQ(u"word.exe \"Doc\": no row fits", RuleStatusText(bare, window, why));
  EXPECT_EQ((std::vector<RowMiss>{RowMiss::Process, RowMiss::NotARecord}),
            EarlierRows(why, ValidRows(bare), window.title));
  EXPECT_EQ(u"No other program's window has been in front yet",
            RuleStatusText(bare, SeenWindow{}, why));
}

TEST(RuleStatusPrograms, TrundlesOwnProgramsByTheirNamesOnly) {
  struct Case {
    const char16_t* path;
    bool trundle;
  };
  const Case cases[] = {
      {u"C:\\program files\\Trundle\\TrundleAgent.exe", true},
      {u"C:\\program files\\Trundle\\TrundleSettings.exe", true},
      {u"Z:\\build\\navsensor\\NAVWHEEL.EXE", true},
      {u"C:\\program files\\Trundle\\navctl.exe", true},
      {u"trundlerules.exe", true},
      {u"C:\\program files\\Trundle\\notepad.exe", false},
      {u"C:\\tools\\MyTrundleAgent.exe", false},
      {u"C:\\tools\\TrundleAgent.exe.bak", false},
      {u"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.trundle, IsTrundleProgram(c.path)) << Utf16ToUtf8(c.path);
  }
}
