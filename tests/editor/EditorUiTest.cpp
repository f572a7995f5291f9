// The editor as a user drives it: a real TrundleSettings.exe started in the
// test prefix with its settings in C:\program files\Trundle\, commands from
// its menu, texts typed into its dialog, keys pressed; the settings file is
// checked byte for byte.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "ItemRecord.h"

namespace {

constexpr wchar_t kEventName[] = L"Trundle_Settings";

ItemRecord Item(const char16_t* process, const char16_t* window = u"", uint32_t rotation = 1) {
  ItemRecord r = MakeDefaultRecord();
  SetPatternText(r.processPattern, process);
  SetPatternText(r.windowPattern, window);
  r.rotationAction = rotation;
  return r;
}

std::wstring Pattern(const char16_t (&field)[kPatternUnits]) {
  std::u16string_view text = PatternText(field);
  return std::wstring(text.begin(), text.end());
}

// The named event the agent waits on, as the agent holds it.
class SettingsEvent {
 public:
  SettingsEvent() : m_event(::CreateEventW(nullptr, FALSE, FALSE, kEventName)) {}
  ~SettingsEvent() { ::CloseHandle(m_event); }
  bool Signalled() { return ::WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }

 private:
  HANDLE m_event;
};

class EditorUi : public ::testing::Test {
 protected:
  // Starts the editor over a settings file holding records.
  void StartWith(const std::vector<ItemRecord>& records) {
    ResetSettingsFolder();
    ASSERT_TRUE(WriteBytes(SettingsFile(), RecordBytes(records)));
    ASSERT_TRUE(editor.Start(SettingsFolder()));
  }
  HWND OpenNewDialog() {
    editor.Command(ID_ITEM_NEW);
    return editor.WaitForDialog();
  }
  // Confirms the dialog the way its Done button does.
  void Confirm(HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }
  bool Gone(HWND window) {
    return WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); });
  }
  void Save() {
    editor.Command(ID_FILE_SAVE);
    // The list answers once the command before it is done.
    editor.RowTexts();
  }

  SettingsEvent event;
  EditorProcess editor;
};

TEST_F(EditorUi, NewItemWithTypedProcessAndRotationIsSavedRecordByRecord) {
  StartWith({});
  EXPECT_EQ(std::vector<std::wstring>{L"default,[vertical line][off]"}, editor.RowTexts());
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
  EXPECT_EQ(L"  tmail.exe ", ControlText(dialog, IDC_PROCESS));
  ::SendMessageW(::GetDlgItem(dialog, IDC_ROTATION), CB_SETCURSEL, 2, 0);
  ::SendMessageW(::GetDlgItem(dialog, IDC_TOUCH), CB_SETCURSEL, 1, 0);
  ::SendMessageW(::GetDlgItem(dialog, IDC_MIN_REPEAT), CB_SETCURSEL, 2, 0);
  SetControlText(dialog, IDC_AUTO_REPEAT, L"70000");
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  EXPECT_EQ((std::vector<std::wstring>{L"[tmail.exe],[],[vertical page][switched]", L"default,[vertical line][off]"}),
            editor.RowTexts());

  Save();
  ASSERT_TRUE(WaitUntil([&] { return ReadRecords(SettingsFile()).size() == 2; }));
  std::vector<ItemRecord> saved = ReadRecords(SettingsFile());
  ItemRecord expected = {};
  expected.marker = kItemMarker;
  SetPatternText(expected.processPattern, u"tmail.exe");
  expected.rotationAction = 2;
  expected.touchMode = 1;
  expected.minRepeatTime = 30;
  expected.autoRepeat = 4464;
  EXPECT_EQ(RecordBytes({expected, MakeDefaultRecord()}), ReadBytes(SettingsFile()));
  EXPECT_TRUE(WaitUntil([&] { return event.Signalled(); }));
}

TEST_F(EditorUi, EditOfTheDefaultRowDisablesBothBoxesAndKeepsItCatchAll) {
  StartWith({Item(u"calc"), MakeDefaultRecord()});
  editor.SelectRow(1);
  editor.Command(ID_ITEM_EDIT);
  HWND dialog = editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_PROCESS)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_WINDOW)));
  EXPECT_EQ(L"<any process>", ControlText(dialog, IDC_PROCESS));
  EXPECT_EQ(L"<any window>", ControlText(dialog, IDC_WINDOW));
  EXPECT_EQ(L"Scroll line (vertical)", ControlText(dialog, IDC_ROTATION));
  ::SendMessageW(::GetDlgItem(dialog, IDC_ROTATION), CB_SETCURSEL, 4, 0);
  Confirm(dialog);
  ASSERT_TRUE(Gone(dialog));
  EXPECT_EQ(nullptr, editor.FindWindowNow(L"#32770", L"Trundle"));
  EXPECT_EQ((std::vector<std::wstring>{L"[calc],[],[vertical line][off]", L"default,[horizontal line][off]"}),
            editor.RowTexts());
  Save();
  ItemRecord wide = MakeDefaultRecord();
  wide.rotationAction = 4;
  EXPECT_TRUE(WaitUntil([&] { return ReadBytes(SettingsFile()) == RecordBytes({Item(u"calc"), wide}); }));
}

TEST_F(EditorUi, DefaultRowIsNeverMovedOrDeleted) {
  StartWith({Item(u"a"), Item(u"b")});
  std::vector<std::wstring> rows = {L"[a],[],[vertical line][off]", L"[b],[],[vertical line][off]",
                                    L"default,[vertical line][off]"};
  EXPECT_EQ(rows, editor.RowTexts());
  editor.SelectRow(2);
  for (UINT command : {ID_ITEM_MOVE_UP, ID_ITEM_DELETE, ID_ITEM_MOVE_DOWN}) editor.Command(command);
  EXPECT_EQ(rows, editor.RowTexts());
  EXPECT_EQ(2, editor.SelectedRow());
  editor.SelectRow(1);
  editor.Command(ID_ITEM_MOVE_DOWN);  // just above the default row
  EXPECT_EQ(rows, editor.RowTexts());
  // Nothing changed: minimizing closes at once, without a question.
  ::PostMessageW(editor.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(editor.WaitForExit());
  EXPECT_EQ(RecordBytes({Item(u"a"), Item(u"b")}), ReadBytes(SettingsFile()));
}

TEST_F(EditorUi, MoveDownCarriesTheSelection) {
  StartWith({Item(u"a"), Item(u"b"), MakeDefaultRecord()});
  editor.SelectRow(0);
  editor.Command(ID_ITEM_MOVE_DOWN);
  EXPECT_EQ((std::vector<std::wstring>{L"[b],[],[vertical line][off]", L"[a],[],[vertical line][off]",
                                       L"default,[vertical line][off]"}),
            editor.RowTexts());
  EXPECT_EQ(1, editor.SelectedRow());
}

}  // namespace
