// The file chooser of the running editor used with the keyboard alone, with
// real key presses: the highlighted file is the one imported, Backspace goes
// up, keys switch the views, Escape and Alt+F4 close it like Cancel; its
// buttons' tips and its controls' names.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "FileOpenDriver_win.h"
#include "FileOpenResources.h"
#include "ItemRowText.h"
#include "Items.h"

namespace {

constexpr wchar_t kFolder[] = L"C:\\fokeys\\";
constexpr wchar_t kEditorFolder[] = L"C:\\foeditor\\";

std::wstring RowText(const ItemRecord& r) {
  std::u16string t = ItemRowText(r);
  return std::wstring(t.begin(), t.end());
}

std::vector<std::wstring> RowTexts(const std::vector<ItemRecord>& records) {
  std::vector<std::wstring> texts;
  for (const ItemRecord& r : records) texts.push_back(RowText(r));
  return texts;
}

// C:\fokeys: two settings files and a text, and a folder Sub with one file.
class ChooserKeys : public testing::Test {
 protected:
  void SetUp() override {
    RemoveTree(kFolder);
    ::CreateDirectoryW(kFolder, nullptr);
    std::wstring folder = kFolder;
    ASSERT_TRUE(WriteBytes(folder + L"items.dss", RecordBytes({Item(u"P"), Item(u"Q")})));
    ASSERT_TRUE(WriteBytes(folder + L"more.dss", RecordBytes({Item(u"R")})));
    ASSERT_TRUE(WriteBytes(folder + L"notes.txt", std::string(3000, 'n')));
    ::CreateDirectoryW((folder + L"Sub").c_str(), nullptr);
    ASSERT_TRUE(MakeFile(folder + L"Sub\\inner.dss", 5));
    ResetSettingsFolder();
    ASSERT_TRUE(WriteBytes(SettingsFile(), RecordBytes({Item(u"A"), MakeDefaultRecord()})));
    ASSERT_TRUE(m_editor.Start(kEditorFolder));
    ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts().size() == 2; }));
  }
  void TearDown() override { RemoveTree(kFolder); }

  // Opens the chooser and, by keyboard alone, goes to C:\fokeys in the tree
  // (Down to the root, Right to open it, type-ahead to the folder) and on to
  // the list with Tab.
  void OpenOnFolderByKeyboard() {
    m_editor.Command(ID_FILE_IMPORT);
    ASSERT_TRUE(m_dialog.Attach(m_editor.Process(), m_editor.Pid()));
    ASSERT_TRUE(m_dialog.FocusOn(m_dialog.Tree())) << "focus " << m_dialog.Focus();
    HTREEITEM root = m_dialog.Root();
    PressKeys({VK_DOWN});
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Selected() == root; }));
    PressKeys({VK_RIGHT});
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Expanded(root); }));
    TypeText(L"fokeys");
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Selected() == m_dialog.Child(root, L"fokeys"); }));
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Names() == kNames; }));
    PressKeys({VK_TAB});
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Focus() == m_dialog.List(); }));
  }

  // Waits until row is selected and the accept button says whether one is.
  testing::AssertionResult Selected(int row) {
    if (WaitUntil([&] {
          return m_dialog.SelectedRow() == row &&
                 m_dialog.ButtonEnabled(ID_FILEDLG_OPEN) == (row != -1);
        }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "row " << m_dialog.SelectedRow() << " selected, accept button "
           << (m_dialog.ButtonEnabled(ID_FILEDLG_OPEN) ? "enabled" : "disabled")
           << "; expected row " << row;
  }

  bool WaitForDialogGone() {
    return WaitUntil([&] { return !::IsWindow(m_dialog.Dialog()); });
  }

  const std::vector<std::wstring> kNames = {L"items.dss", L"more.dss", L"notes.txt"};
  EditorProcess m_editor;
  FileOpenDriver m_dialog;
};

TEST_F(ChooserKeys, TheHighlightedFileIsTheOneOpenedHoweverItWasSelected) {
  struct Open {
    const char* how;
    void (*open)(const FileOpenDriver&);
  };
  const Open opens[] = {
      {"Enter", [](const FileOpenDriver&) { PressKeys({VK_RETURN}); }},
      {"Ctrl+O",
       [](const FileOpenDriver&) {
         PressKeys({VK_CONTROL, 'O'});
       }},
      {"a double click", [](const FileOpenDriver& d) { d.DoubleClickRow(d.SelectedRow()); }},
  };
  std::vector<ItemRecord> rows = {Item(u"A")};
  for (const Open& o : opens) {
    SCOPED_TRACE(o.how);
    OpenOnFolderByKeyboard();
    ASSERT_TRUE(Selected(-1)) << "opening";
    PressKeys({VK_DOWN});
    ASSERT_TRUE(Selected(0)) << "Down";
    TypeText(L"no");
    ASSERT_TRUE(Selected(2)) << "type-ahead";
    // A tap on one file, then the arrow keys to another: the highlighted
    // one counts.
    m_dialog.TapRow(1);
    ASSERT_TRUE(Selected(1)) << "a tap";
    PressKeys({VK_UP});
    ASSERT_TRUE(Selected(0)) << "Up";
    o.open(m_dialog);
    ASSERT_TRUE(WaitForDialogGone());
    rows.push_back(Item(u"P"));
    rows.push_back(Item(u"Q"));
    std::vector<ItemRecord> all = rows;
    all.push_back(MakeDefaultRecord());
    EXPECT_TRUE(WaitUntil([&] { return m_editor.RowTexts() == RowTexts(all); }));
    EXPECT_EQ(RowTexts(all), m_editor.RowTexts());
  }
}

TEST_F(ChooserKeys, BackspaceGoesUpAndKeysSwitchTheViews) {
  OpenOnFolderByKeyboard();
  HTREEITEM root = m_dialog.Root();
  HTREEITEM folder = m_dialog.Child(root, L"fokeys");
  // Into Sub with taps in the tree, then back to the keyboard in the list.
  m_dialog.TapExpandButton(folder);
  ASSERT_TRUE(WaitUntil([&] { return m_dialog.Expanded(folder); }));
  m_dialog.TapItem(m_dialog.Child(folder, L"Sub"));
  ASSERT_TRUE(
      WaitUntil([&] { return m_dialog.Names() == std::vector<std::wstring>{L"inner.dss"}; }));
  ASSERT_TRUE(m_dialog.FocusOn(m_dialog.List()));
  PressKeys({VK_DOWN});
  ASSERT_TRUE(Selected(0)) << "Down in Sub";

  PressKeys({VK_BACK});
  ASSERT_TRUE(WaitUntil([&] { return m_dialog.Names() == kNames; })) << "Backspace";
  EXPECT_EQ(folder, m_dialog.Selected());
  ASSERT_TRUE(Selected(-1)) << "Backspace";
  PressKeys({VK_BACK});
  EXPECT_TRUE(WaitUntil([&] { return m_dialog.Selected() == root; }));
  EXPECT_TRUE(WaitUntil([&] {
    auto names = m_dialog.Names();
    return std::find(names.begin(), names.end(), L"items.dss") == names.end();
  }));
  // At the root there is nowhere further up.
  PressKeys({VK_BACK});
  EXPECT_EQ(root, m_dialog.Selected());

  struct View {
    WORD key;
    UINT button;
    bool tree, list;
  };
  const View views[] = {
      {'2', ID_VIEW_FOLDERS, true, false},
      {'3', ID_VIEW_LIST, false, true},
      {'1', ID_VIEW_SPLIT, true, true},
      {'3', ID_VIEW_LIST, false, true},
  };
  for (const View& v : views) {
    PressKeys({VK_CONTROL, v.key});
    ASSERT_TRUE(WaitUntil([&] {
      return m_dialog.ButtonPressed(v.button) &&
             (::IsWindowVisible(m_dialog.Tree()) != FALSE) == v.tree &&
             (::IsWindowVisible(m_dialog.List()) != FALSE) == v.list;
    })) << "Ctrl+"
        << static_cast<char>(v.key);
    for (UINT other : {ID_VIEW_SPLIT, ID_VIEW_FOLDERS, ID_VIEW_LIST}) {
      EXPECT_EQ(other == v.button, m_dialog.ButtonPressed(other))
          << "Ctrl+" << static_cast<char>(v.key);
    }
  }
}

TEST_F(ChooserKeys, EscapeAndAltF4CloseItLikeCancel) {
  const std::vector<std::wstring> before = RowTexts({Item(u"A"), MakeDefaultRecord()});
  struct Close {
    const char* how;
    std::initializer_list<WORD> keys;
  };
  const Close closes[] = {{"Escape", {VK_ESCAPE}}, {"Alt+F4", {VK_MENU, VK_F4}}};
  for (const Close& c : closes) {
    SCOPED_TRACE(c.how);
    OpenOnFolderByKeyboard();
    PressKeys({VK_DOWN});
    ASSERT_TRUE(Selected(0)) << "Down";
    PressKeys(c.keys);
    ASSERT_TRUE(WaitForDialogGone());
    EXPECT_EQ(before, m_editor.RowTexts());
    // The editor goes on.
    EXPECT_TRUE(::IsWindowEnabled(m_editor.Frame()));
  }
}

TEST_F(ChooserKeys, ButtonsHaveTipsAndTheControlsNames) {
  m_editor.Command(ID_FILE_IMPORT);
  ASSERT_TRUE(m_dialog.Attach(m_editor.Process(), m_editor.Pid()));
  struct Tip {
    UINT command;
    const wchar_t* text;
  };
  const Tip tips[] = {
      {ID_FILEDLG_OPEN, L"Open (Enter)"},
      {ID_FILEDLG_CANCEL, L"Cancel (Esc)"},
      {ID_VIEW_SPLIT, L"Folders and files (Ctrl+1)"},
      {ID_VIEW_FOLDERS, L"Folders only (Ctrl+2)"},
      {ID_VIEW_LIST, L"Files only (Ctrl+3)"},
  };
  for (const Tip& t : tips) EXPECT_EQ(t.text, m_dialog.ButtonTip(t.command)) << t.command;

  EXPECT_EQ(L"Folders", WindowText(m_dialog.Tree()));
  EXPECT_EQ(L"Files", WindowText(m_dialog.List()));
  // The band is a control of its own whose text is the title; the caption
  // stays the template's.
  ASSERT_NE(nullptr, m_dialog.Band());
  EXPECT_EQ(L"Select file to import", WindowText(m_dialog.Band()));
  EXPECT_TRUE(::IsWindowVisible(m_dialog.Band()));
  EXPECT_EQ(L"File Open", WindowText(m_dialog.Dialog()));
}

}  // namespace
