// The editor as a user drives it: a real TrundleSettings.exe started in the
// test prefix from C:\program files\Trundle\ with the user's own settings, commands from
// its menu, texts typed into its dialog, keys pressed; the settings file is
// checked byte for byte.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "ItemRecord.h"
#include "Items.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"

namespace {

constexpr const wchar_t* kEventName = kSettingsEventNameW;

// The named event the agent waits on, as the agent holds it.
class SettingsEvent {
 public:
  // The event is auto-reset and starts unsignalled. CreateEventW opens an existing event of this
  // name instead of failing, so the test and the editor share one object whichever comes first.
  SettingsEvent() : m_event(::CreateEventW(nullptr, FALSE, FALSE, kEventName)) {}
  ~SettingsEvent() { ::CloseHandle(m_event); }
  // Looks without waiting. A successful look also consumes the signal because the event is
  // auto-reset: after one SetEvent the first call returns true and the next returns false.
  bool Signalled() { return ::WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }

 private:
  HANDLE m_event;
};

class EditorUi : public ::testing::Test {
 protected:
  // Starts the editor over a settings file holding records.
  void StartWith(const std::vector<ItemRecord>& records) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test body goes
    // on and fails at its own checks.
    ASSERT_TRUE(m_editor.StartOnSettings(RecordBytes(records)));
  }
  HWND OpenNewDialog() {
    m_editor.Command(ID_ITEM_NEW);
    return m_editor.WaitForDialog();
  }
  // Confirms the dialog the way its Done button does.
  void Confirm(HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }
  // A window counts as gone once it is destroyed or merely hidden. The result has to be checked,
  // since the wait can also run out with the window still showing.
  bool Gone(HWND window) {
    return WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); });
  }
  // Returns nothing about success. Tests that need the result look at the settings file or at the
  // event afterwards.
  void Save() {
    m_editor.Command(ID_FILE_SAVE);
    // The list answers once the command before it is done.
    m_editor.RowTexts();
  }

  // Declared before m_editor, so it exists before any editor starts and is closed after the editor
  // object is destroyed. A signal therefore stays readable even when the editor has already
  // exited.
  SettingsEvent m_event;
  EditorProcess m_editor;
};

TEST_F(EditorUi, NewItemWithTypedProcessAndRotationIsSavedRecordByRecord) {
  StartWith({});
  // A file without records still gives one row, the default one.
  EXPECT_EQ(std::vector<std::wstring>{L"default,[vertical line][off]"}, m_editor.RowTexts());
  HWND dialog = OpenNewDialog();
  ASSERT_NE(nullptr, dialog);
  // What a new item shows.
  EXPECT_EQ(L"<any process>", ControlText(dialog, IDC_PROCESS));
  EXPECT_EQ(L"<any window>", ControlText(dialog, IDC_WINDOW));
  EXPECT_EQ(L"do nothing/ignore", ControlText(dialog, IDC_ROTATION));
  EXPECT_EQ(L"", ControlText(dialog, IDC_CW_KEY));
  EXPECT_EQ(L"", ControlText(dialog, IDC_CCW_KEY));
  EXPECT_EQ(L"0 (unlimited)", ControlText(dialog, IDC_MIN_REPEAT));
  EXPECT_EQ(L"Always off", ControlText(dialog, IDC_TOUCH));
  EXPECT_EQ(L"0 (none)", ControlText(dialog, IDC_AUTO_REPEAT));

  SetControlText(dialog, IDC_PROCESS, L"  TMail.EXE ");
  // The box lowers the case of typed text at once but leaves the blanks. They go when the dialog
  // is confirmed, as the row text and the saved pattern below show.
  EXPECT_EQ(L"  tmail.exe ", ControlText(dialog, IDC_PROCESS));
  ::SendMessageW(::GetDlgItem(dialog, IDC_ROTATION), CB_SETCURSEL, 2, 0);
  ::SendMessageW(::GetDlgItem(dialog, IDC_TOUCH), CB_SETCURSEL, 1, 0);
  ::SendMessageW(::GetDlgItem(dialog, IDC_MIN_REPEAT), CB_SETCURSEL, 2, 0);
  // Chosen not to fit into 16 bits: 70000 - 65536 = 4464, the value expected in the saved record.
  SetControlText(dialog, IDC_AUTO_REPEAT, L"70000");
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  // The new row goes in above the default row, which stays last. Rotation index 2 reads as
  // vertical page and touch index 1 as switched.
  EXPECT_EQ((std::vector<std::wstring>{L"[tmail.exe],[],[vertical page][switched]",
                                       L"default,[vertical line][off]"}),
            m_editor.RowTexts());

  Save();
  // The file started without records, so two records in it mean that the save has reached it.
  // Comparing the bytes earlier could meet the old content.
  ASSERT_TRUE(WaitUntil([&] { return ReadRecords(SettingsFile()).size() == 2; }));
  std::vector<ItemRecord> saved = ReadRecords(SettingsFile());
  // Zeroed first, because the comparison covers whole records: the units behind the pattern text,
  // the empty window pattern and the unused key fields must all be zero in the file.
  ItemRecord expected = {};
  expected.marker = kItemMarker;
  SetPatternText(expected.processPattern, u"tmail.exe");
  expected.rotationAction = 2;
  expected.touchMode = 1;
  // The third entry of the box, index 2, stands for 30. The record stores that value, whereas
  // rotation and touch are stored as the index itself.
  expected.minRepeatTime = 30;
  expected.autoRepeat = 4464;
  EXPECT_EQ(RecordBytes({expected, MakeDefaultRecord()}), ReadBytes(SettingsFile()));
  // Polled, as the signal need not be there at the moment the new bytes can be read.
  EXPECT_TRUE(WaitUntil([&] { return m_event.Signalled(); }));
}

TEST_F(EditorUi, EditOfTheDefaultRowDisablesBothBoxesAndKeepsItCatchAll) {
  StartWith({Item(u"calc"), MakeDefaultRecord()});
  m_editor.SelectRow(1);
  m_editor.Command(ID_ITEM_EDIT);
  HWND dialog = m_editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_PROCESS)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_WINDOW)));
  EXPECT_EQ(L"<any process>", ControlText(dialog, IDC_PROCESS));
  EXPECT_EQ(L"<any window>", ControlText(dialog, IDC_WINDOW));
  EXPECT_EQ(L"Scroll line (vertical)", ControlText(dialog, IDC_ROTATION));
  ::SendMessageW(::GetDlgItem(dialog, IDC_ROTATION), CB_SETCURSEL, 4, 0);
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  EXPECT_EQ(nullptr, m_editor.FindWindowNow(L"#32770", L"Trundle"));
  EXPECT_EQ((std::vector<std::wstring>{L"[calc],[],[vertical line][off]",
                                       L"default,[horizontal line][off]"}),
            m_editor.RowTexts());
  Save();
  ItemRecord wide = MakeDefaultRecord();
  wide.rotationAction = 4;
  EXPECT_TRUE(WaitSaved(SettingsFile(), RecordBytes({Item(u"calc"), wide})));
}

TEST_F(EditorUi, DefaultRowIsNeverMovedOrDeleted) {
  // The file has no default record here. The editor adds the row to its list, which makes three
  // rows from two records.
  StartWith({Item(u"a"), Item(u"b")});
  std::vector<std::wstring> rows = {L"[a],[],[vertical line][off]", L"[b],[],[vertical line][off]",
                                    L"default,[vertical line][off]"};
  EXPECT_EQ(rows, m_editor.RowTexts());
  m_editor.SelectRow(2);
  for (UINT command : {ID_ITEM_MOVE_UP, ID_ITEM_DELETE, ID_ITEM_MOVE_DOWN})
    m_editor.Command(command);
  EXPECT_EQ(rows, m_editor.RowTexts());
  // The refused commands must leave the selection where it was as well as the rows.
  EXPECT_EQ(2, m_editor.SelectedRow());
  m_editor.SelectRow(1);
  m_editor.Command(ID_ITEM_MOVE_DOWN);  // just above the default row
  EXPECT_EQ(rows, m_editor.RowTexts());
  // Nothing changed: minimizing closes at once, without a question.
  ::PostMessageW(m_editor.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(m_editor.WaitForExit());
  // Still two records: the default row added on loading neither counts as a change nor gets
  // written by closing.
  EXPECT_EQ(RecordBytes({Item(u"a"), Item(u"b")}), ReadBytes(SettingsFile()));
}

TEST_F(EditorUi, MoveDownCarriesTheSelection) {
  StartWith({Item(u"a"), Item(u"b"), MakeDefaultRecord()});
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_MOVE_DOWN);
  // The command is posted: the rows are read once the editor has taken it.
  const std::vector<std::wstring> moved = {L"[b],[],[vertical line][off]",
                                           L"[a],[],[vertical line][off]",
                                           L"default,[vertical line][off]"};
  WaitUntil([&] { return m_editor.RowTexts() == moved; });
  // The wait's result is ignored on purpose-free grounds of reporting: if it runs out, this
  // comparison fails and prints the rows that were found.
  EXPECT_EQ(moved, m_editor.RowTexts());
  EXPECT_EQ(1, m_editor.SelectedRow());
}

TEST_F(EditorUi, OkShowsBothValidationMessagesAndKeepsTheDialogOpen) {
  StartWith({});
  HWND dialog = OpenNewDialog();
  ASSERT_NE(nullptr, dialog);
  // Confirm posts the command instead of sending it. A sent one would not return while the message
  // box is open, and the test could never answer the box.
  Confirm(dialog);
  HWND box = m_editor.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(L"Please select a process and/or window!", MessageBoxText(box));
  // The item dialog, not the frame, has to own the box, so that the dialog is the window blocked
  // until the box is answered.
  EXPECT_EQ(static_cast<HWND>(dialog), ::GetWindow(box, GW_OWNER));
  ClickButton(box, IDOK);
  // The next step uses the dialog again, so the box must be closed first. Otherwise the later wait
  // for a message box could find this one.
  ASSERT_TRUE(Gone(box));
  EXPECT_TRUE(::IsWindowVisible(dialog));

  // One pattern is enough to pass the first check: the process box keeps its placeholder, and the
  // next message is about the keys.
  SetControlText(dialog, IDC_WINDOW, L"Inbox");
  ::SendMessageW(::GetDlgItem(dialog, IDC_ROTATION), CB_SETCURSEL, 3, 0);
  HWND cwKey = ::GetDlgItem(dialog, IDC_CW_KEY);
  ClickInto(cwKey);
  // The lParam is built as Windows builds it: repeat count 1 in the low word, scan code 0x48 in
  // bits 16 to 23, and bit 24 set for an extended key.
  PressKey(cwKey, VK_UP, 0x01480001);
  // The box shows the key code and the lParam in hexadecimal, the latter padded to eight digits:
  // VK_UP is 0x26, which gives 26|01480001.
  ASSERT_TRUE(WaitUntil([&] { return WindowText(cwKey) == L"26|01480001"; }));
  Confirm(dialog);
  box = m_editor.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  // The counterclockwise key is still empty. One captured key is not enough for rotation index 3.
  EXPECT_EQ(L"Please select both keys for keypress emulate mode!", MessageBoxText(box));
  ClickButton(box, IDOK);
  ASSERT_TRUE(Gone(box));
  // Everything entered is still there; Cancel leaves the list alone.
  EXPECT_EQ(L"Inbox", ControlText(dialog, IDC_WINDOW));
  EXPECT_EQ(L"26|01480001", ControlText(dialog, IDC_CW_KEY));
  ClickButton(dialog, IDCANCEL);
  ASSERT_TRUE(Gone(dialog));
  // The cancelled item must not have left a row, although the dialog was confirmed twice before.
  EXPECT_EQ(std::vector<std::wstring>{L"default,[vertical line][off]"}, m_editor.RowTexts());
}

TEST_F(EditorUi, KeyCaptureStoresTheKeyDownsWParamAndLParam) {
  StartWith({});
  HWND dialog = OpenNewDialog();
  ASSERT_NE(nullptr, dialog);
  SetControlText(dialog, IDC_PROCESS, L"calc.exe");
  ::SendMessageW(::GetDlgItem(dialog, IDC_ROTATION), CB_SETCURSEL, 3, 0);
  HWND cwKey = ::GetDlgItem(dialog, IDC_CW_KEY);
  HWND ccwKey = ::GetDlgItem(dialog, IDC_CCW_KEY);
  ClickInto(cwKey);
  PressKey(cwKey, VK_UP, 0x00480001);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(cwKey) == L"26|00480001"; }));
  // Key 0x84 is let through; Escape and Enter are captured like any other
  // key, Tab is not: it moves on to the next field.
  PressKey(cwKey, 0x84, 0x00000001);
  PressKey(cwKey, VK_ESCAPE, 0x00010001);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(cwKey) == L"1B|00010001"; }));
  PressKey(cwKey, VK_RETURN, 0x001C0001);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(cwKey) == L"D|001C0001"; }));
  EXPECT_TRUE(::IsWindowVisible(dialog));
  PressKey(cwKey, VK_TAB, 0x000F0001);
  ASSERT_TRUE(WaitUntil([&] { return FocusedControl(dialog) == ccwKey; }));
  EXPECT_EQ(L"D|001C0001", WindowText(cwKey));
  PressKey(ccwKey, VK_DOWN, 0x00500001);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(ccwKey) == L"28|00500001"; }));
  PressKey(ccwKey, 'A', 0x401E0001);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(ccwKey) == L"41|401E0001"; }));
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  Save();
  std::vector<ItemRecord> saved;
  ASSERT_TRUE(WaitUntil([&] { return (saved = ReadRecords(SettingsFile())).size() == 2; }));
  EXPECT_EQ(3u, saved[0].rotationAction);
  EXPECT_EQ(0x0Du, saved[0].cwKeyCode);
  EXPECT_EQ(0x001C0001u, saved[0].cwKeyData);
  EXPECT_EQ(0x41u, saved[0].ccwKeyCode);
  EXPECT_EQ(0x401E0001u, saved[0].ccwKeyData);
}

TEST_F(EditorUi, EditShowsTheStoredValues) {
  // Rotation 3 is keypress emulation, the action for which both keys are required on confirming.
  ItemRecord stored = Item(u"tmail", u"Inbox", 3);
  stored.cwKeyCode = 0x26;
  stored.cwKeyData = 0x00480001;
  stored.ccwKeyCode = 0x28;
  stored.ccwKeyData = 0x00500001;
  stored.minRepeatTime = 30;
  stored.touchMode = 7;  // beyond its list
  stored.autoRepeat = 0;
  StartWith({stored, MakeDefaultRecord()});
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_EDIT);
  HWND dialog = m_editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(L"tmail", ControlText(dialog, IDC_PROCESS));
  EXPECT_EQ(L"Inbox", ControlText(dialog, IDC_WINDOW));
  EXPECT_EQ(L"Emulate keypress", ControlText(dialog, IDC_ROTATION));
  EXPECT_EQ(L"26|00480001", ControlText(dialog, IDC_CW_KEY));
  EXPECT_EQ(L"28|00500001", ControlText(dialog, IDC_CCW_KEY));
  // A stored value is looked up by its number and shown as plain text. Only the zero entries carry
  // an explanation, as in 0 (none).
  EXPECT_EQ(L"30", ControlText(dialog, IDC_MIN_REPEAT));
  // -1 is CB_ERR: the stored 7 matches no entry, so the box has no selection instead of falling
  // back to the first one.
  EXPECT_EQ(-1, ::SendMessageW(::GetDlgItem(dialog, IDC_TOUCH), CB_GETCURSEL, 0, 0));
  EXPECT_EQ(L"0 (none)", ControlText(dialog, IDC_AUTO_REPEAT));
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  Save();
  std::vector<ItemRecord> saved;
  ASSERT_TRUE(WaitUntil([&] { return (saved = ReadRecords(SettingsFile())).size() == 2; }));
  ItemRecord expected = stored;
  // The missing selection is saved as -1 cut to 16 bits, 0xFFFF. An edit confirmed without
  // touching anything thus changes this field and no other.
  expected.touchMode = 0xFFFF;  // no selection
  EXPECT_EQ(RecordBytes({expected, MakeDefaultRecord()}), ReadBytes(SettingsFile()));
}

// Patterns that use all 260 units of their fields, with no terminator: each
// reader stops at the end of its field.
TEST_F(EditorUi, PatternsThatFillTheirFieldsShowAll260UnitsAndNoMore) {
  ItemRecord full = Item(u"", u"", 2);
  // The process letter is lower case because the process box lowers its text. The capital W shows
  // that the window pattern keeps its case.
  std::fill(std::begin(full.processPattern), std::end(full.processPattern), u'p');
  std::fill(std::begin(full.windowPattern), std::end(full.windowPattern), u'W');
  StartWith({full, MakeDefaultRecord()});
  const std::wstring process(260, L'p'), window(260, L'W');
  std::vector<std::wstring> rows = m_editor.RowTexts();
  ASSERT_EQ(2u, rows.size());
  // Comparing the whole row catches both errors: a pattern cut short, and a read that runs past
  // unit 260 into whatever follows.
  EXPECT_EQ(L"[" + process + L"],[" + window + L"],[vertical page][off]", rows[0]);

  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_EDIT);
  HWND dialog = m_editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(process, ControlText(dialog, IDC_PROCESS));
  EXPECT_EQ(window, ControlText(dialog, IDC_WINDOW));
  ClickButton(dialog, IDCANCEL);
  ASSERT_TRUE(Gone(dialog));
}

// Selection and focus follow the row a command acted on: the first row at
// start, the new row, the moved row, the row after a deleted one; a typed
// letter finds the next row whose text begins with it.
TEST_F(EditorUi, SelectionAndFocusFollowTheRowTheCommandActedOn) {
  StartWith({Item(u"a"), Item(u"b"), MakeDefaultRecord()});
  auto states = [&] { return std::make_pair(m_editor.SelectedRow(), m_editor.FocusedRow()); };
  EXPECT_EQ(std::make_pair(0, 0), states());
  m_editor.SelectRow(2);
  HWND dialog = OpenNewDialog();
  ASSERT_NE(nullptr, dialog);
  SetControlText(dialog, IDC_PROCESS, L"c");
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts().size() == 4; }));
  EXPECT_EQ(L"[c],[],[ignore][off]", m_editor.RowTexts()[2]);
  EXPECT_EQ(std::make_pair(2, 2), states());

  m_editor.Command(ID_ITEM_MOVE_UP);
  ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts()[1] == L"[c],[],[ignore][off]"; }));
  EXPECT_EQ(std::make_pair(1, 1), states());

  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts().size() == 3; }));
  EXPECT_EQ((std::vector<std::wstring>{L"[c],[],[ignore][off]", L"[b],[],[vertical line][off]",
                                       L"default,[vertical line][off]"}),
            m_editor.RowTexts());
  EXPECT_EQ(std::make_pair(0, 0), states());

  HWND list = m_editor.List();
  ::PostMessageW(list, WM_CHAR, L'd', 0x00200001);
  EXPECT_TRUE(WaitUntil([&] { return m_editor.SelectedRow() == 2; }, 5000));
}

TEST_F(EditorUi, MinimizeWithUnsavedChangesAnsweredNoKeepsTheFile) {
  StartWith({Item(u"a"), MakeDefaultRecord()});
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return m_editor.RowTexts().size() == 1; }));
  ::PostMessageW(m_editor.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  HWND box = m_editor.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(L"Settings were changed!\nSave changes?", MessageBoxText(box));
  ClickButton(box, IDNO);
  // The file and the event are looked at after the exit, when this editor can no longer write or
  // signal.
  EXPECT_TRUE(m_editor.WaitForExit());
  EXPECT_EQ(RecordBytes({Item(u"a"), MakeDefaultRecord()}), ReadBytes(SettingsFile()));
  EXPECT_FALSE(m_event.Signalled());
}

TEST_F(EditorUi, MinimizeWithUnsavedChangesAnsweredYesSavesAndSignals) {
  StartWith({Item(u"a"), MakeDefaultRecord()});
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_DELETE);
  ::PostMessageW(m_editor.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  HWND box = m_editor.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  ClickButton(box, IDYES);
  EXPECT_TRUE(m_editor.WaitForExit());
  EXPECT_EQ(RecordBytes({MakeDefaultRecord()}), ReadBytes(SettingsFile()));
  // One look is enough: the process is gone, and an auto-reset event stays signalled until a wait
  // consumes it.
  EXPECT_TRUE(m_event.Signalled());
}

TEST_F(EditorUi, StartedOnAnotherDriveItUsesTheUsersRules) {
  // A shortcut's "Start in" folder or a prompt on another drive: here Z:,
  // the test program's own folder.
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring elsewhere(self);
  elsewhere.resize(elsewhere.rfind(L'\\') + 1);
  ASSERT_EQ(L'Z', elsewhere[0]) << "the test program is not on another drive";
  const std::wstring stray = elsewhere.substr(0, 2) + L"\\program files\\Trundle\\settings.dss";
  ResetSettingsFolder();
  ASSERT_TRUE(WriteBytes(SettingsFile(), RecordBytes({Item(u"a"), MakeDefaultRecord()})));
  ASSERT_TRUE(m_editor.Start(EditorFolder(), L"", true, elsewhere.c_str()));
  EXPECT_EQ(
      (std::vector<std::wstring>{L"[a],[],[vertical line][off]", L"default,[vertical line][off]"}),
      m_editor.RowTexts());
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_DELETE);
  Save();
  EXPECT_TRUE(WaitSaved(SettingsFile(), RecordBytes({MakeDefaultRecord()})));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(stray.c_str()))
      << "saved on the current drive";
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES,
            ::GetFileAttributesW((EditorFolder() + L"settings.dss").c_str()))
      << "saved in the install folder";
}

TEST_F(EditorUi, SaveIntoAMissingFolderReportsTheCreateError) {
  ResetSettingsFolder();
  ASSERT_TRUE(m_editor.Start(L"C:\\TrundleElsewhere\\"));
  EXPECT_EQ(std::vector<std::wstring>{L"default,[vertical line][off]"}, m_editor.RowTexts());
  // The user's folder, made as the editor started, goes while it runs.
  ResetSettingsFolder(false);
  m_editor.Command(ID_FILE_SAVE);
  HWND box = m_editor.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(L"Error creating save file!", MessageBoxText(box));
  ClickButton(box, IDOK);
  ASSERT_TRUE(Gone(box));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES,
            ::GetFileAttributesW(WidePath(InstalledPaths().userFolder()).c_str()));
  EXPECT_FALSE(m_event.Signalled());

  // Yes to saving while closing: the same message, and the editor closes.
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_EDIT);
  HWND dialog = m_editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  ::PostMessageW(m_editor.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  box = m_editor.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  ClickButton(box, IDYES);
  ASSERT_TRUE(WaitUntil([&] {
    HWND error = m_editor.FindWindowNow(L"#32770", L"Trundle");
    return error && MessageBoxText(error) == L"Error creating save file!";
  }));
  ClickButton(m_editor.FindWindowNow(L"#32770", L"Trundle"), IDOK);
  EXPECT_TRUE(m_editor.WaitForExit());
  EXPECT_FALSE(m_event.Signalled());
  ResetSettingsFolder();
}

TEST_F(EditorUi, FailedWriteLeavesTheOldFileIntact) {
  std::string old = RecordBytes({Item(u"a"), Item(u"b"), MakeDefaultRecord()});
  ASSERT_TRUE(m_editor.StartOnSettings(old));
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_DELETE);
  {
    // Another program holds the file open without letting it be replaced.
    HANDLE holder =
        ::CreateFileW(SettingsFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    m_editor.Command(ID_FILE_SAVE);
    HWND box = m_editor.WaitForMessageBox();
    ::CloseHandle(holder);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"Error writing file!", MessageBoxText(box));
    ClickButton(box, IDOK);
    ASSERT_TRUE(Gone(box));
  }
  EXPECT_EQ(old, ReadBytes(SettingsFile()));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((SettingsFile() + L".new").c_str()));
  EXPECT_FALSE(m_event.Signalled());
  // Still unsaved: the next save goes through.
  Save();
  EXPECT_TRUE(WaitSaved(SettingsFile(), RecordBytes({Item(u"b"), MakeDefaultRecord()})));
  EXPECT_TRUE(m_event.Signalled());
}

// Compares with case, which the tests rely on: a process offered as TMail.exe would not count as
// tmail.exe.
bool Contains(const std::vector<std::wstring>& entries, const std::wstring& entry) {
  for (const std::wstring& e : entries) {
    if (e == entry) return true;
  }
  return false;
}

// A hidden top-level window of this process with a title.
class TitledWindow {
 public:
  // Without WS_VISIBLE the window stays hidden until a test shows it. It must be destroyed on the
  // thread that created it, which a local object ensures.
  explicit TitledWindow(const wchar_t* title)
      : hwnd(::CreateWindowExW(0, L"STATIC", title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr)) {}
  ~TitledWindow() { ::DestroyWindow(hwnd); }
  HWND hwnd;
};

TEST_F(EditorUi, PickersLeaveOutExcludedProcessesAndTrundleWindows) {
  ResetSettingsFolder();
  ASSERT_TRUE(WriteBytes(ExclusionFile(), "# never hook mail\n\ntmail\n"));
  // A running program whose executable name has capitals.
  std::wstring mail = L"C:\\TrundleTest\\TMail.exe";
  ::CreateDirectoryW(L"C:\\TrundleTest", nullptr);
  ASSERT_TRUE(::CopyFileW(L"C:\\windows\\system32\\notepad.exe", mail.c_str(), FALSE));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION mailProcess = {};
  std::wstring command = L"\"" + mail + L"\"";
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &mailProcess));
  ::WaitForInputIdle(mailProcess.hProcess, 10000);
  TitledWindow own(L"Trundle probe"), lower(L"a trundle probe"), inbox(L"Inbox"),
      inboxAgain(L"inbox");

  ASSERT_TRUE(m_editor.Start(EditorFolder()));
  HWND dialog = OpenNewDialog();
  ASSERT_NE(nullptr, dialog);
  std::vector<std::wstring> processes = ComboEntries(::GetDlgItem(dialog, IDC_PROCESS));
  std::vector<std::wstring> windows = ComboEntries(::GetDlgItem(dialog, IDC_WINDOW));
  ::TerminateProcess(mailProcess.hProcess, 0);
  ::CloseHandle(mailProcess.hThread);
  ::CloseHandle(mailProcess.hProcess);

  EXPECT_TRUE(Contains(processes, L"<any process>"));
  EXPECT_TRUE(Contains(processes, L"trundlesettings.exe"));
  EXPECT_TRUE(Contains(processes, L"editor_ui_tests.exe"));
  for (const std::wstring& p : processes) {
    EXPECT_EQ(std::wstring::npos, p.find(L"mail"))
        << "offered: " << std::string(p.begin(), p.end());
    std::wstring lowered = p;
    ::CharLowerW(lowered.data());
    EXPECT_EQ(lowered, p);
  }

  EXPECT_TRUE(Contains(windows, L"<any window>"));
  EXPECT_TRUE(Contains(windows, L"a trundle probe"));
  EXPECT_TRUE(Contains(windows, L"Dialog"));
  int inboxes = 0;
  for (const std::wstring& w : windows) {
    EXPECT_EQ(std::wstring::npos, w.find(L"Trundle"))
        << "offered: " << std::string(w.begin(), w.end());
    if (lstrcmpiW(w.c_str(), L"inbox") == 0) ++inboxes;
  }
  EXPECT_EQ(1, inboxes);
}

TEST_F(EditorUi, SecondStartBringsTheRunningEditorToTheFront) {
  StartWith({Item(u"a")});
  TitledWindow other(L"Somewhere else");
  ::ShowWindow(other.hwnd, SW_SHOW);
  ::SetForegroundWindow(other.hwnd);
  ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == other.hwnd; }));
  m_editor.SelectRow(0);
  m_editor.Command(ID_ITEM_DELETE);  // a change that a reload would lose

  EditorProcess second;
  ASSERT_TRUE(second.Launch(EditorFolder(), L"", false));
  EXPECT_TRUE(second.WaitForExit());
  EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == m_editor.Frame(); }));
  EXPECT_EQ(std::vector<std::wstring>{L"default,[vertical line][off]"}, m_editor.RowTexts());
}

TEST_F(EditorUi, TheOnlyColumnFollowsTheViewsWidth) {
  StartWith({Item(u"a")});
  HWND list = m_editor.List();
  // The width grows and then shrinks, so a column that only ever widens would fail at 420.
  for (int width : {300, 640, 420}) {
    ::SetWindowPos(m_editor.Frame(), nullptr, 0, 0, width, 400,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    ::GetClientRect(list, &client);
    EXPECT_TRUE(WaitUntil([&] {
      ::GetClientRect(list, &client);
      // The list is measured again on each try, because its own width may still be changing. The
      // failure message then shows the last measurement.
      return ::SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0) == client.right;
    })) << "frame width "
        << width << ", list width " << client.right;
  }
}

TEST_F(EditorUi, AboutOpensNothing) {
  StartWith({});
  m_editor.Command(ID_APP_ABOUT);
  // Reading the rows lets the command finish first. Looking for a dialog straight away could miss
  // one that was about to open.
  m_editor.RowTexts();
  EXPECT_EQ(nullptr, m_editor.FindWindowNow(L"#32770", nullptr));
  EXPECT_EQ(1u, m_editor.RowTexts().size());
}

}  // namespace
