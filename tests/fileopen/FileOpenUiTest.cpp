// The file-open dialog in the running editor, opened by File > Import and
// driven with taps: a prepared folder tree under C:\fotree and files to
// import under C:\foimport.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "FileOpenDriver_win.h"
#include "FileOpenResources.h"
#include "ItemRowText.h"
#include "Items.h"

namespace {

constexpr wchar_t kTree[] = L"C:\\fotree\\";
constexpr wchar_t kImports[] = L"C:\\foimport\\";
constexpr wchar_t kEditorFolder[] = L"C:\\foeditor\\";
constexpr COLORREF kShaded = 0x00FFE0E0;
constexpr COLORREF kWhite = 0x00FFFFFF;

struct PreparedFile {
  const wchar_t* name;
  DWORD size;
  SYSTEMTIME written;  // UTC
};

// Four visible files whose orders by name, size and date all differ.
const PreparedFile kFiles[] = {
    {L"alpha.dss", 1025, {2009, 3, 2, 3, 14, 5, 9, 0}},
    {L"Beta.txt", 0, {2001, 1, 1, 1, 12, 0, 0, 0}},
    {L"delta.DSS", 1024, {1999, 12, 5, 31, 20, 59, 59, 0}},
    {L"gamma.bin", 1048577, {2015, 6, 2, 30, 8, 30, 0, 0}},
};

// C:\fotree: the four files, a hidden file, folders Sub (with Deeper and a
// file), FilesOnly (files only) and a hidden folder.
void PrepareTree() {
  std::wstring tree = kTree;
  RemoveTree(tree);
  ::CreateDirectoryW(tree.c_str(), nullptr);
  for (const PreparedFile& f : kFiles) ASSERT_TRUE(MakeFile(tree + f.name, f.size, &f.written));
  ASSERT_TRUE(MakeFile(tree + L"hidden.txt", 10, nullptr, FILE_ATTRIBUTE_HIDDEN));
  ::CreateDirectoryW((tree + L"Sub").c_str(), nullptr);
  ::CreateDirectoryW((tree + L"Sub\\Deeper").c_str(), nullptr);
  ASSERT_TRUE(MakeFile(tree + L"Sub\\inner.dss", 5));
  ASSERT_TRUE(MakeFile(tree + L"Sub\\Deeper\\deep.txt", 6));
  ::CreateDirectoryW((tree + L"FilesOnly").c_str(), nullptr);
  ASSERT_TRUE(MakeFile(tree + L"FilesOnly\\one.txt", 1));
  ::CreateDirectoryW((tree + L"HiddenDir").c_str(), nullptr);
  ::SetFileAttributesW((tree + L"HiddenDir").c_str(),
                       FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
}

// The date text the platform itself writes with the user's short-date picture.
std::wstring ExpectedDate(const SYSTEMTIME& utc) {
  FILETIME ft, local;
  SYSTEMTIME st;
  ::SystemTimeToFileTime(&utc, &ft);
  ::FileTimeToLocalFileTime(&ft, &local);
  ::FileTimeToSystemTime(&local, &st);
  wchar_t picture[64] = {};
  ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 64);
  wchar_t text[128] = {};
  ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, picture, text, 128);
  return text;
}

std::wstring RowText(const ItemRecord& r) {
  std::u16string t = ItemRowText(r);
  return std::wstring(t.begin(), t.end());
}

std::vector<std::wstring> RowTexts(const std::vector<ItemRecord>& records) {
  std::vector<std::wstring> texts;
  for (const ItemRecord& r : records) texts.push_back(RowText(r));
  return texts;
}

class FileOpenUi : public testing::Test {
 protected:
  void SetUp() override {
    PrepareTree();
    ResetSettingsFolder();
    ASSERT_TRUE(WriteBytes(SettingsFile(), RecordBytes({Item(u"A"), MakeDefaultRecord()})));
    ASSERT_TRUE(m_editor.Start(kEditorFolder));
    ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts().size() == 2; }));
  }

  void OpenDialog() {
    m_editor.Command(ID_FILE_IMPORT);
    ASSERT_TRUE(m_dialog.Attach(m_editor.Process(), m_editor.Pid()));
  }

  // Expands item by its button and waits until it is expanded.
  void Expand(HTREEITEM item) {
    m_dialog.TapExpandButton(item);
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Expanded(item); })) << "expanding " << Text(item);
  }
  void Collapse(HTREEITEM item) {
    m_dialog.TapExpandButton(item);
    ASSERT_TRUE(WaitUntil([&] { return !m_dialog.Expanded(item); })) << "collapsing " << Text(item);
  }
  void Select(HTREEITEM item) {
    m_dialog.TapItem(item);
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Selected() == item; }))
        << "selecting " << Text(item);
  }
  std::string Text(HTREEITEM item) {
    std::wstring w = m_dialog.ItemText(item);
    return std::string(w.begin(), w.end());
  }

  // Expands the root and returns the item of the top-level folder name.
  HTREEITEM TopFolder(const wchar_t* name) {
    HTREEITEM root = m_dialog.Root();
    if (!m_dialog.Expanded(root)) Expand(root);
    return m_dialog.Child(root, name);
  }

  // Selects folder and waits until the list shows names.
  void ShowFolder(HTREEITEM folder, const std::vector<std::wstring>& names) {
    Select(folder);
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Names() == names; }));
  }

  bool WaitForDialogGone() {
    return WaitUntil([&] { return !::IsWindow(m_dialog.Dialog()); });
  }

  EditorProcess m_editor;
  FileOpenDriver m_dialog;
};

TEST_F(FileOpenUi, ListsVisibleFilesWithSizesAndDatesAndSortsByEachColumnBothWays) {
  OpenDialog();
  HTREEITEM tree = TopFolder(L"fotree");
  ASSERT_NE(nullptr, tree);
  ShowFolder(tree, {L"alpha.dss", L"Beta.txt", L"delta.DSS", L"gamma.bin"});

  const wchar_t* sizes[] = {L"1K", L"0", L"1024", L"1M"};
  auto rows = m_dialog.Rows();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(kFiles[i].name, rows[i][0]);
    EXPECT_EQ(sizes[i], rows[i][1]) << i;
    EXPECT_EQ(ExpectedDate(kFiles[i].written), rows[i][2]) << i;
  }

  struct Tap {
    int column;
    std::vector<std::wstring> order;
    int image;  // of the tapped column: 1 up, 2 down
  };
  const Tap taps[] = {
      {0, {L"gamma.bin", L"delta.DSS", L"Beta.txt", L"alpha.dss"}, 2},
      {0, {L"alpha.dss", L"Beta.txt", L"delta.DSS", L"gamma.bin"}, 1},
      {1, {L"Beta.txt", L"delta.DSS", L"alpha.dss", L"gamma.bin"}, 1},
      {1, {L"gamma.bin", L"alpha.dss", L"delta.DSS", L"Beta.txt"}, 2},
      {2, {L"delta.DSS", L"Beta.txt", L"alpha.dss", L"gamma.bin"}, 1},
      {2, {L"gamma.bin", L"alpha.dss", L"Beta.txt", L"delta.DSS"}, 2},
      {0, {L"alpha.dss", L"Beta.txt", L"delta.DSS", L"gamma.bin"}, 1},
  };
  // Before any tap: Name ascending.
  EXPECT_EQ(1, m_dialog.Heading(0).image);
  for (const Tap& t : taps) {
    m_dialog.TapHeading(t.column);
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.Heading(t.column).image == t.image; }))
        << "tap on column " << t.column;
    EXPECT_EQ(t.order, m_dialog.Names()) << "tap on column " << t.column;
    // The list repaints with the new shading as a whole.
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.CellColour(0, t.column) == kShaded; }))
        << "shading after a tap on " << t.column << ": " << std::hex
        << m_dialog.CellColour(0, t.column);
    for (int column = 0; column < 3; ++column) {
      HeadingState h = m_dialog.Heading(column);
      bool sorted = column == t.column;
      EXPECT_EQ(sorted ? t.image : 0, h.image) << column;
      EXPECT_EQ(sorted, h.arrowShown) << column;
      for (int row : {0, 3}) {
        EXPECT_EQ(sorted ? kShaded : kWhite, m_dialog.CellColour(row, column))
            << "cell " << row << "," << column << " after a tap on " << t.column;
      }
    }
  }
}

TEST_F(FileOpenUi, TreeLooksIntoEachFolderOnceAndLeavesOutFilesAndHiddenFolders) {
  OpenDialog();
  HTREEITEM tree = TopFolder(L"fotree");
  ASSERT_NE(nullptr, tree);
  EXPECT_EQ(-1, m_dialog.ChildState(tree));
  EXPECT_EQ(1, m_dialog.ChildCountShown(tree));
  Expand(tree);
  std::vector<std::wstring> children = m_dialog.ChildNames(tree);
  std::sort(children.begin(), children.end());
  EXPECT_EQ((std::vector<std::wstring>{L"FilesOnly", L"Sub"}), children);
  EXPECT_EQ(1, m_dialog.ChildState(tree));

  // A folder with only files shows a button until it has been looked into.
  HTREEITEM filesOnly = m_dialog.Child(tree, L"FilesOnly");
  EXPECT_EQ(-1, m_dialog.ChildState(filesOnly));
  EXPECT_EQ(1, m_dialog.ChildCountShown(filesOnly));
  m_dialog.TapExpandButton(filesOnly);
  ASSERT_TRUE(WaitUntil([&] { return m_dialog.ChildState(filesOnly) == 0; }));
  EXPECT_EQ(0, m_dialog.ChildCountShown(filesOnly));
  EXPECT_TRUE(m_dialog.ChildNames(filesOnly).empty());

  // A folder made after its parent was looked into does not appear.
  HTREEITEM sub = m_dialog.Child(tree, L"Sub");
  Expand(sub);
  EXPECT_EQ((std::vector<std::wstring>{L"Deeper"}), m_dialog.ChildNames(sub));
  ASSERT_TRUE(::CreateDirectoryW((std::wstring(kTree) + L"Sub\\Later").c_str(), nullptr));
  Collapse(sub);
  Expand(sub);
  EXPECT_EQ((std::vector<std::wstring>{L"Deeper"}), m_dialog.ChildNames(sub));

  // The path of a folder two levels down lists its files.
  ShowFolder(m_dialog.Child(sub, L"Deeper"), {L"deep.txt"});
}

TEST_F(FileOpenUi, ViewModesBoundaryDragAndRefillOnLeavingTreeOnly) {
  OpenDialog();
  RECT treeRect = m_dialog.ClientRectOf(m_dialog.Tree());
  RECT listRect = m_dialog.ClientRectOf(m_dialog.List());
  EXPECT_EQ(43, treeRect.top);
  EXPECT_EQ(252, treeRect.bottom);
  EXPECT_EQ(259, listRect.top);
  EXPECT_TRUE(m_dialog.ButtonPressed(ID_VIEW_SPLIT));
  EXPECT_FALSE(m_dialog.ButtonPressed(ID_VIEW_FOLDERS));
  EXPECT_FALSE(m_dialog.ButtonEnabled(ID_FILEDLG_OPEN));

  // A drag begun in the title band moves the boundary as far as the stylus.
  // The dialog moves the tree and then the list: both have moved once neither
  // is where it was.
  m_dialog.Drag(100, 20, 30);
  ASSERT_TRUE(WaitUntil([&] {
    return m_dialog.ClientRectOf(m_dialog.Tree()).bottom != treeRect.bottom &&
           m_dialog.ClientRectOf(m_dialog.List()).top != listRect.top;
  }));
  EXPECT_EQ(262, m_dialog.ClientRectOf(m_dialog.Tree()).bottom);
  EXPECT_EQ(269, m_dialog.ClientRectOf(m_dialog.List()).top);
  EXPECT_EQ(listRect.bottom, m_dialog.ClientRectOf(m_dialog.List()).bottom);

  HTREEITEM tree = TopFolder(L"fotree");
  ASSERT_NE(nullptr, tree);
  ShowFolder(tree, {L"alpha.dss", L"Beta.txt", L"delta.DSS", L"gamma.bin"});

  // The dialog shows, moves and fills the panes and then brings the tool bar
  // up to date, one step after the other (and the tapped button shows
  // pressed while the stylus is down): each mode is waited for as a whole.
  m_dialog.TapButton(ID_VIEW_FOLDERS);
  EXPECT_TRUE(WaitUntil([&] {
    return !::IsWindowVisible(m_dialog.List()) && m_dialog.ButtonPressed(ID_VIEW_FOLDERS) &&
           !m_dialog.ButtonPressed(ID_VIEW_SPLIT) &&
           m_dialog.ClientRectOf(m_dialog.Tree()).bottom == listRect.bottom;
  }));
  EXPECT_FALSE(::IsWindowVisible(m_dialog.List()));
  EXPECT_TRUE(m_dialog.ButtonPressed(ID_VIEW_FOLDERS));
  EXPECT_FALSE(m_dialog.ButtonPressed(ID_VIEW_SPLIT));
  RECT full = m_dialog.ClientRectOf(m_dialog.Tree());
  EXPECT_EQ(43, full.top);
  EXPECT_EQ(listRect.bottom, full.bottom);

  // Folder selections in the tree alone leave the hidden list as it was.
  Expand(tree);
  Select(m_dialog.Child(tree, L"Sub"));
  EXPECT_EQ((std::vector<std::wstring>{L"alpha.dss", L"Beta.txt", L"delta.DSS", L"gamma.bin"}),
            m_dialog.Names());
  // The stylus does nothing to the panes outside the split mode.
  m_dialog.Drag(100, 20, 60);

  m_dialog.TapButton(ID_VIEW_LIST);
  EXPECT_TRUE(WaitUntil([&] {
    return !::IsWindowVisible(m_dialog.Tree()) && ::IsWindowVisible(m_dialog.List()) &&
           m_dialog.ButtonPressed(ID_VIEW_LIST) && !m_dialog.ButtonPressed(ID_VIEW_FOLDERS) &&
           m_dialog.ClientRectOf(m_dialog.List()).top == 43 && m_dialog.Names().size() == 1;
  }));
  EXPECT_TRUE(m_dialog.ButtonPressed(ID_VIEW_LIST));
  EXPECT_FALSE(::IsWindowVisible(m_dialog.Tree()));
  EXPECT_TRUE(::IsWindowVisible(m_dialog.List()));
  EXPECT_EQ((std::vector<std::wstring>{L"inner.dss"}), m_dialog.Names());
  RECT listFull = m_dialog.ClientRectOf(m_dialog.List());
  EXPECT_EQ(43, listFull.top);
  EXPECT_EQ(listRect.bottom, listFull.bottom);

  // Back to split: the last boundary, both panes shown.
  m_dialog.TapButton(ID_VIEW_SPLIT);
  EXPECT_TRUE(WaitUntil([&] {
    return ::IsWindowVisible(m_dialog.Tree()) && ::IsWindowVisible(m_dialog.List()) &&
           m_dialog.ButtonPressed(ID_VIEW_SPLIT) && !m_dialog.ButtonPressed(ID_VIEW_LIST) &&
           m_dialog.ClientRectOf(m_dialog.List()).top != 43;
  }));
  EXPECT_TRUE(m_dialog.ButtonPressed(ID_VIEW_SPLIT));
  EXPECT_FALSE(m_dialog.ButtonPressed(ID_VIEW_LIST));
  EXPECT_TRUE(::IsWindowVisible(m_dialog.Tree()));
  EXPECT_TRUE(::IsWindowVisible(m_dialog.List()));
  EXPECT_EQ(262, m_dialog.ClientRectOf(m_dialog.Tree()).bottom);
  EXPECT_EQ(269, m_dialog.ClientRectOf(m_dialog.List()).top);
}

class ImportUi : public FileOpenUi {
 protected:
  void SetUp() override {
    std::wstring imports = kImports;
    RemoveTree(imports);
    ::CreateDirectoryW(imports.c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(imports + L"items.dss",
                           RecordBytes({Item(u"P"), MakeDefaultRecord(), Item(u"Q")})));
    ASSERT_TRUE(WriteBytes(imports + L"notes.txt", std::string(3000, 'n')));
    FileOpenUi::SetUp();
  }

  // Opens the dialog in C:\foimport and taps the row of name.
  void ChooseImportFile(const std::wstring& name) {
    OpenDialog();
    HTREEITEM folder = TopFolder(L"foimport");
    ASSERT_NE(nullptr, folder);
    ShowFolder(folder, {L"items.dss", L"notes.txt"});
    EXPECT_FALSE(m_dialog.ButtonEnabled(ID_FILEDLG_OPEN));
    m_dialog.TapRow(name == L"items.dss" ? 0 : 1);
    ASSERT_TRUE(WaitUntil([&] { return m_dialog.ButtonEnabled(ID_FILEDLG_OPEN); }));
  }

  // Waits for the message that an import added nothing, answers it and
  // returns its first line: the fault as trundlerules check names it.
  std::wstring AnswerImportFault() {
    HWND box = m_editor.WaitForMessageBox();
    if (!box) return L"no message";
    const std::wstring text = MessageBoxText(box);
    ClickButton(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    const size_t end = text.find(L"\nNothing was imported.");
    EXPECT_EQ(text.size() - 22, end) << "the message ends in what became of the import";
    return text.substr(0, end);
  }

  const std::vector<std::wstring> m_before = RowTexts({Item(u"A"), MakeDefaultRecord()});
};

TEST_F(ImportUi, ATappedSettingsFileIsImportedAboveTheLastRow) {
  ChooseImportFile(L"items.dss");
  // A tap below the rows takes the choice back; another tap makes it again.
  m_dialog.TapBelowRows();
  ASSERT_TRUE(WaitUntil([&] { return !m_dialog.ButtonEnabled(ID_FILEDLG_OPEN); }));
  m_dialog.TapRow(0);
  ASSERT_TRUE(WaitUntil([&] { return m_dialog.ButtonEnabled(ID_FILEDLG_OPEN); }));
  m_dialog.TapButton(ID_FILEDLG_OPEN);
  ASSERT_TRUE(WaitForDialogGone());
  std::vector<std::wstring> expected =
      RowTexts({Item(u"A"), Item(u"P"), Item(u"Q"), MakeDefaultRecord()});
  EXPECT_TRUE(WaitUntil([&] { return m_editor.RowTexts() == expected; }));
  EXPECT_EQ(expected, m_editor.RowTexts());
  // Nothing was saved.
  EXPECT_EQ(RecordBytes({Item(u"A"), MakeDefaultRecord()}), ReadBytes(SettingsFile()));
}

TEST_F(ImportUi, AFileThatIsNotASettingsFileAddsNothing) {
  ChooseImportFile(L"notes.txt");
  m_dialog.TapButton(ID_FILEDLG_OPEN);
  ASSERT_TRUE(WaitForDialogGone());
  // Read as a rules text, it does not load; the editor says why.
  const std::wstring message = AnswerImportFault();
  EXPECT_EQ(0u, message.find(L"\\foimport\\notes.txt, line 1: ")) << message;
  EXPECT_EQ(m_before, m_editor.RowTexts());
}

TEST_F(ImportUi, ATextThatDoesNotLoadIsNamedAndTheUnsavedEditsStay) {
  ChooseImportFile(L"items.dss");
  m_dialog.TapButton(ID_FILEDLG_OPEN);
  ASSERT_TRUE(WaitForDialogGone());
  const std::vector<std::wstring> edited =
      RowTexts({Item(u"A"), Item(u"P"), Item(u"Q"), MakeDefaultRecord()});
  ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts() == edited; }));

  // One header of 50,000 dotted keys: the parser would recurse once a key.
  std::string deep = "[a";
  for (int i = 1; i < 50000; ++i) deep += ".a";
  ASSERT_TRUE(WriteBytes(std::wstring(kImports) + L"notes.txt", deep + "]\n"));
  ChooseImportFile(L"notes.txt");
  m_dialog.TapButton(ID_FILEDLG_OPEN);
  ASSERT_TRUE(WaitForDialogGone());
  EXPECT_EQ(
      L"\\foimport\\notes.txt, line 1: a dotted key of more than 16 parts, the most a rules "
      L"text may hold",
      AnswerImportFault());
  EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(m_editor.Process(), 0)) << "the editor ended";
  EXPECT_EQ(edited, m_editor.RowTexts());
  EXPECT_EQ(RecordBytes({Item(u"A"), MakeDefaultRecord()}), ReadBytes(SettingsFile()));
}

TEST_F(ImportUi, ARulesTextIsImportedAboveTheLastRow) {
  ASSERT_TRUE(WriteBytes(std::wstring(kImports) + L"notes.txt",
                         "# rules as text\n[[rule]]\nprocess = \"P\"\nrotation = \"PageVertical\"\n"
                         "[[rule]]\n"));
  ChooseImportFile(L"notes.txt");
  m_dialog.TapButton(ID_FILEDLG_OPEN);
  ASSERT_TRUE(WaitForDialogGone());
  const std::vector<std::wstring> expected =
      RowTexts({Item(u"A"), Item(u"P", u"", 2), MakeDefaultRecord()});
  EXPECT_TRUE(WaitUntil([&] { return m_editor.RowTexts() == expected; }, 5000));
  EXPECT_EQ(expected, m_editor.RowTexts());
}

TEST_F(ImportUi, CancelAndDoneWithoutAFileDoNothing) {
  ChooseImportFile(L"items.dss");
  m_dialog.TapButton(ID_FILEDLG_CANCEL);
  ASSERT_TRUE(WaitForDialogGone());
  EXPECT_EQ(m_before, m_editor.RowTexts());

  // Selecting another folder empties the choice; Done then returns no file.
  ChooseImportFile(L"items.dss");
  Select(TopFolder(L"fotree"));
  ::PostMessageW(m_dialog.Dialog(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitForDialogGone());
  EXPECT_EQ(m_before, m_editor.RowTexts());
}

// An import of many records: the frame answers throughout, the rows go in
// above the last row in file order, and the selection stays on its row.
class LargeImportUi : public FileOpenUi {
 protected:
  static constexpr int kRecords = 20000;
  void SetUp() override {
    RemoveTree(kFolder);
    ::CreateDirectoryW(kFolder, nullptr);
    for (int i = 0; i < kRecords; ++i) {
      std::u16string name = u"p";
      for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
      m_records.push_back(Item(name, u"", static_cast<uint32_t>(i % 6)));
    }
    ASSERT_TRUE(WriteBytes(std::wstring(kFolder) + L"big.dss", RecordBytes(m_records)));
    FileOpenUi::SetUp();
  }
  void TearDown() override { RemoveTree(kFolder); }

  static constexpr wchar_t kFolder[] = L"C:\\fobig\\";
  std::vector<ItemRecord> m_records;
};

TEST_F(LargeImportUi, TheFrameAnswersWhileTheRowsGoInInFileOrder) {
  m_editor.SelectRow(1);  // the default row
  OpenDialog();
  HTREEITEM folder = TopFolder(L"fobig");
  ASSERT_NE(nullptr, folder);
  ShowFolder(folder, {L"big.dss"});
  m_dialog.TapRow(0);
  ASSERT_TRUE(WaitUntil([&] { return m_dialog.ButtonEnabled(ID_FILEDLG_OPEN); }));
  m_dialog.TapButton(ID_FILEDLG_OPEN);

  // Until every row is in, each message sent to the frame is answered.
  const int expectedRows = kRecords + 2;
  HWND list = m_editor.List();
  int answered = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        DWORD_PTR ignored = 0;
        EXPECT_NE(
            0, ::SendMessageTimeoutW(m_editor.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored))
            << "the frame did not answer within 5 s";
        ++answered;
        DWORD_PTR rows = 0;
        ::SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &rows);
        return rows == static_cast<DWORD_PTR>(expectedRows);
      },
      30000));
  EXPECT_GT(answered, 0);
  ASSERT_TRUE(WaitForDialogGone());

  std::vector<ItemRecord> all = {Item(u"A")};
  all.insert(all.end(), m_records.begin(), m_records.end());
  all.push_back(MakeDefaultRecord());
  EXPECT_EQ(RowTexts(all), m_editor.RowTexts());
  EXPECT_EQ(expectedRows - 1, m_editor.SelectedRow());
  EXPECT_EQ(nullptr, m_editor.FindWindowNow(L"TrundleImportProgress", L"Importing"));
  // Nothing was saved.
  EXPECT_EQ(RecordBytes({Item(u"A"), MakeDefaultRecord()}), ReadBytes(SettingsFile()));
}

}  // namespace
