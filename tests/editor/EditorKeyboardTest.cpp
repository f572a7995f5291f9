// The editor used from the keyboard alone, with real key presses (SendInput)
// to the window in front: the commands' keys, the menus' and the item
// dialog's access keys, Tab through the whole item dialog, an item made
// without the mouse, and closing with unsaved changes. Also what a screen
// reader finds: every input control's label, every tool-bar button's tip.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "ItemInput.h"
#include "ItemRecord.h"
#include "Items.h"
#include "TrundleNames.h"

namespace {

const std::wstring kA = L"[a],[],[vertical line][off]";
const std::wstring kB = L"[b],[],[vertical line][off]";
const std::wstring kDefault = L"default,[vertical line][off]";

int ControlId(HWND control) { return control ? ::GetDlgCtrlID(control) : 0; }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

// A label's text as a screen reader says it: without the access key's &.
std::wstring Spoken(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// Windows' label rule: the nearest earlier sibling in z-order that is a
// static text names the control; empty when there is none.
std::wstring LabelOf(HWND control) {
  for (HWND w = ::GetWindow(control, GW_HWNDPREV); w; w = ::GetWindow(w, GW_HWNDPREV)) {
    if (lstrcmpiW(ClassOf(w).c_str(), L"Static") == 0) return Spoken(WindowText(w));
  }
  return L"";
}

// How many popup menus of the process show.
int MenusShown(DWORD processId) {
  struct Count {
    DWORD processId;
    int menus;
  } count{processId, 0};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* c = reinterpret_cast<Count*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == c->processId && ::IsWindowVisible(window) &&
            lstrcmpiW(ClassOf(window).c_str(), L"#32768") == 0) {
          ++c->menus;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.menus;
}

class EditorKeyboard : public ::testing::Test {
 protected:
  void StartWith(const std::vector<ItemRecord>& records) {
    ASSERT_TRUE(m_editor.StartOnSettings(RecordBytes(records)));
    ASSERT_TRUE(BringToFront(m_editor.Frame()));
    ASSERT_TRUE(WaitUntil([&] { return FocusedControl(m_editor.Frame()) == m_editor.List(); }));
  }
  // Keys to the frame, once it is in front again.
  void KeysToFrame(std::initializer_list<WORD> keys) {
    ASSERT_TRUE(BringToFront(m_editor.Frame()));
    PressKeys(keys);
  }
  // The item dialog, once it is in front.
  HWND Dialog() {
    HWND dialog = m_editor.WaitForDialog();
    if (dialog) WaitUntil([&] { return ::GetForegroundWindow() == dialog; });
    return dialog;
  }
  // Escape closes the dialog in front, as Cancel does.
  void Escape(HWND dialog) {
    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }));
  }
  // Alt+M, then the letter of a submenu and the letter of its command, each
  // key pressed once the menu it picks from shows.
  void MenuCommand(WORD submenu, WORD command) {
    DWORD editor = 0;
    ::GetWindowThreadProcessId(m_editor.Frame(), &editor);
    KeysToFrame({VK_MENU, 'M'});
    ASSERT_TRUE(WaitUntil([&] { return MenusShown(editor) == 1; })) << "Alt+M shows no menu";
    PressKeys({submenu});
    ASSERT_TRUE(WaitUntil([&] { return MenusShown(editor) == 2; }))
        << static_cast<char>(submenu) << " shows no submenu";
    PressKeys({command});
  }
  int FocusedId(HWND dialog) { return ControlId(FocusedControl(dialog)); }
  bool Rows(const std::vector<std::wstring>& rows) {
    return WaitUntil([&] { return m_editor.RowTexts() == rows; });
  }

  EditorProcess m_editor;
};

// The input controls and buttons in the order Tab visits them: the order they
// are seen in, top to bottom and left to right, then OK and Cancel.
const int kTabOrder[] = {IDC_PROCESS, IDC_WINDOW, IDC_MIN_REPEAT,  IDC_ROTATION, IDC_CW_KEY,
                         IDC_CCW_KEY, IDC_TOUCH,  IDC_AUTO_REPEAT, IDOK,         IDCANCEL};

TEST_F(EditorKeyboard, TabAndShiftTabGoThroughTheWholeItemDialog) {
  StartWith({});
  KeysToFrame({VK_INSERT});
  HWND dialog = Dialog();
  ASSERT_NE(nullptr, dialog);
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_PROCESS; }));
  const size_t n = std::size(kTabOrder);
  for (size_t i = 1; i <= n; ++i) {
    int want = kTabOrder[i % n];
    PressKeys({VK_TAB});
    EXPECT_TRUE(WaitUntil([&] { return FocusedId(dialog) == want; }))
        << "Tab " << i << ": want " << want << ", focus on " << FocusedId(dialog);
  }
  for (size_t i = 1; i <= n; ++i) {
    int want = kTabOrder[(n - i) % n];
    PressKeys({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(WaitUntil([&] { return FocusedId(dialog) == want; }))
        << "Shift+Tab " << i << ": want " << want << ", focus on " << FocusedId(dialog);
  }
  // Nothing was captured on the way through the key fields.
  EXPECT_EQ(L"", ControlText(dialog, IDC_CW_KEY));
  EXPECT_EQ(L"", ControlText(dialog, IDC_CCW_KEY));
  Escape(dialog);
}

TEST_F(EditorKeyboard, AnEmulateKeypressItemIsMadeAndSavedWithTheKeyboardAlone) {
  StartWith({});
  KeysToFrame({VK_INSERT});
  HWND dialog = Dialog();
  ASSERT_NE(nullptr, dialog);
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_PROCESS; }));
  TypeText(L"calc.exe");
  ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, IDC_PROCESS) == L"calc.exe"; }))
      << "process box: " << ::testing::PrintToString(ControlText(dialog, IDC_PROCESS));
  for (int i = 0; i < 3; ++i) PressKeys({VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_ROTATION; }));
  PressKeys({'E'});
  ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, IDC_ROTATION) == L"Emulate keypress"; }));
  PressKeys({VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_CW_KEY; }));
  PressKeys({VK_UP});
  ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, IDC_CW_KEY).rfind(L"26|", 0) == 0; }));
  // Back and forth: Shift+Tab leaves the captured key as it was.
  const std::wstring captured = ControlText(dialog, IDC_CW_KEY);
  PressKeys({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_ROTATION; }));
  EXPECT_EQ(captured, ControlText(dialog, IDC_CW_KEY));
  PressKeys({VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_CW_KEY; }));
  PressKeys({VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_CCW_KEY; }));
  PressKeys({VK_DOWN});
  ASSERT_TRUE(WaitUntil([&] { return ControlText(dialog, IDC_CCW_KEY).rfind(L"28|", 0) == 0; }));
  const std::wstring cwText = ControlText(dialog, IDC_CW_KEY);
  const std::wstring ccwText = ControlText(dialog, IDC_CCW_KEY);
  // On to the touch list, where Enter is the dialog's OK.
  PressKeys({VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == IDC_TOUCH; }));
  PressKeys({VK_RETURN});
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }));
  ASSERT_TRUE(Rows({L"[calc.exe],[],[key][off]", kDefault}));
  EXPECT_EQ(0, m_editor.SelectedRow());
  EXPECT_EQ(0, m_editor.FocusedRow());

  KeysToFrame({VK_CONTROL, 'S'});
  std::vector<ItemRecord> saved;
  ASSERT_TRUE(WaitUntil([&] { return (saved = ReadRecords(SettingsFile())).size() == 2; }));
  EXPECT_EQ(u"calc.exe", PatternText(saved[0].processPattern));
  EXPECT_EQ(3u, saved[0].rotationAction);
  EXPECT_EQ(0x26u, saved[0].cwKeyCode);
  EXPECT_EQ(0x28u, saved[0].ccwKeyCode);
  auto text = [](uint32_t code, uint32_t data) {
    std::u16string t = KeyText(code, data);
    return std::wstring(t.begin(), t.end());
  };
  EXPECT_EQ(cwText, text(saved[0].cwKeyCode, saved[0].cwKeyData));
  EXPECT_EQ(ccwText, text(saved[0].ccwKeyCode, saved[0].ccwKeyData));
}

TEST_F(EditorKeyboard, EachCommandKeyDoesItsCommand) {
  StartWith({Item(u"a"), Item(u"b"), MakeDefaultRecord()});
  ASSERT_EQ(0, m_editor.SelectedRow());

  KeysToFrame({VK_MENU, VK_DOWN});
  ASSERT_TRUE(Rows({kB, kA, kDefault})) << "Alt+Down";
  EXPECT_EQ(1, m_editor.SelectedRow());
  EXPECT_EQ(1, m_editor.FocusedRow());
  KeysToFrame({VK_MENU, VK_UP});
  ASSERT_TRUE(Rows({kA, kB, kDefault})) << "Alt+Up";
  EXPECT_EQ(0, m_editor.FocusedRow());

  struct OpensDialog {
    const char* name;
    std::initializer_list<WORD> keys;
    const wchar_t* process;  // what the dialog shows
  } opens[] = {
      {"Enter", {VK_RETURN}, L"a"},
      {"F2", {VK_F2}, L"a"},
      {"Insert", {VK_INSERT}, L"<any process>"},
      {"Ctrl+N", {VK_CONTROL, 'N'}, L"<any process>"},
  };
  for (const OpensDialog& c : opens) {
    SCOPED_TRACE(c.name);
    KeysToFrame(c.keys);
    HWND dialog = Dialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(c.process, ControlText(dialog, IDC_PROCESS));
    Escape(dialog);
  }
  {
    SCOPED_TRACE("double click");
    ASSERT_TRUE(BringToFront(m_editor.Frame()));
    RECT row = m_editor.ScreenRect(m_editor.List(), LVM_GETITEMRECT, 1, RECT{LVIR_LABEL, 0, 0, 0});
    MouseAt(POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2}, 2);
    HWND dialog = Dialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(L"b", ControlText(dialog, IDC_PROCESS));
    Escape(dialog);
  }
  EXPECT_EQ(1, m_editor.SelectedRow());
  KeysToFrame({VK_DELETE});
  ASSERT_TRUE(Rows({kA, kDefault})) << "Delete";
  EXPECT_EQ(1, m_editor.SelectedRow());

  KeysToFrame({VK_CONTROL, 'S'});
  EXPECT_TRUE(WaitSaved(SettingsFile(), RecordBytes({Item(u"a"), MakeDefaultRecord()})))
      << "Ctrl+S";

  KeysToFrame({VK_CONTROL, 'I'});
  HWND chooser = m_editor.WaitForWindow(L"#32770", L"File Open");
  ASSERT_NE(nullptr, chooser) << "Ctrl+I";
  ::PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(chooser); }));
}

// The menus' access keys: Alt+M opens the one menu, then a letter each.
TEST_F(EditorKeyboard, EachMenuAccessKeyDoesItsCommand) {
  StartWith({Item(u"a"), Item(u"b"), MakeDefaultRecord()});
  ASSERT_NO_FATAL_FAILURE(MenuCommand('I', 'O'));
  ASSERT_TRUE(Rows({kB, kA, kDefault})) << "Item > Move down";
  ASSERT_NO_FATAL_FAILURE(MenuCommand('I', 'U'));
  ASSERT_TRUE(Rows({kA, kB, kDefault})) << "Item > Move up";

  struct OpensDialog {
    const char* name;
    WORD key;
    const wchar_t* process;
  } opens[] = {{"Item > Edit", 'E', L"a"}, {"Item > New", 'N', L"<any process>"}};
  for (const OpensDialog& c : opens) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(MenuCommand('I', c.key));
    HWND dialog = Dialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(c.process, ControlText(dialog, IDC_PROCESS));
    Escape(dialog);
  }

  ASSERT_NO_FATAL_FAILURE(MenuCommand('I', 'D'));
  ASSERT_TRUE(Rows({kB, kDefault})) << "Item > Delete";
  ASSERT_NO_FATAL_FAILURE(MenuCommand('F', 'S'));
  EXPECT_TRUE(WaitSaved(SettingsFile(), RecordBytes({Item(u"b"), MakeDefaultRecord()})))
      << "File > Save";
  ASSERT_NO_FATAL_FAILURE(MenuCommand('F', 'I'));
  HWND chooser = m_editor.WaitForWindow(L"#32770", L"File Open");
  ASSERT_NE(nullptr, chooser) << "File > Import";
  ::PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(chooser); }));
}

TEST_F(EditorKeyboard, EachLabelsAccessKeyGoesToItsControl) {
  StartWith({});
  KeysToFrame({VK_INSERT});
  HWND dialog = Dialog();
  ASSERT_NE(nullptr, dialog);
  const std::pair<WORD, int> keys[] = {
      {'W', IDC_WINDOW},  {'M', IDC_MIN_REPEAT}, {'R', IDC_ROTATION},    {'K', IDC_CW_KEY},
      {'C', IDC_CCW_KEY}, {'T', IDC_TOUCH},      {'A', IDC_AUTO_REPEAT}, {'P', IDC_PROCESS},
  };
  for (const auto& [key, id] : keys) {
    PressKeys({VK_MENU, key});
    EXPECT_TRUE(WaitUntil([&] { return FocusedId(dialog) == id; }))
        << "Alt+" << static_cast<char>(key) << ": focus on " << FocusedId(dialog);
  }
  EXPECT_EQ(L"", ControlText(dialog, IDC_CW_KEY));
  Escape(dialog);
}

// What a screen reader names each input control of the item dialog, and each
// tool-bar button's tip, as the mouse rests on it.
TEST_F(EditorKeyboard, EveryInputControlHasItsLabelAndEveryButtonItsTip) {
  StartWith({});
  KeysToFrame({VK_INSERT});
  HWND dialog = Dialog();
  ASSERT_NE(nullptr, dialog);
  const std::map<int, std::wstring> names = {
      {IDC_PROCESS, L"Process:"},
      {IDC_WINDOW, L"Window:"},
      {IDC_MIN_REPEAT, L"Minimum repeat time (1/100 sec.):"},
      {IDC_ROTATION, L"Rotation action:"},
      {IDC_CW_KEY, L"Key for CW:"},
      {IDC_CCW_KEY, L"Key for CCW:"},
      {IDC_TOUCH, L"Touch action:"},
      {IDC_AUTO_REPEAT, L"Auto repeat (1/100 \"):"},
  };
  size_t inputs = 0;
  for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    std::wstring kind = ClassOf(c);
    if (lstrcmpiW(kind.c_str(), L"ComboBox") != 0 && lstrcmpiW(kind.c_str(), L"Edit") != 0)
      continue;
    ++inputs;
    auto want = names.find(ControlId(c));
    ASSERT_NE(names.end(), want) << "control " << ControlId(c);
    EXPECT_EQ(want->second, LabelOf(c)) << "control " << ControlId(c);
  }
  EXPECT_EQ(names.size(), inputs);
  Escape(dialog);

  ASSERT_TRUE(BringToFront(m_editor.Frame()));
  HWND bar = ::FindWindowExW(m_editor.Frame(), nullptr, TOOLBARCLASSNAMEW, nullptr);
  ASSERT_NE(nullptr, bar);
  const std::pair<UINT, const wchar_t*> tips[] = {
      {ID_FILE_SAVE, L"Save"},     {ID_FILE_IMPORT, L"Import"},   {ID_ITEM_NEW, L"New"},
      {ID_ITEM_EDIT, L"Edit"},     {ID_ITEM_MOVE_UP, L"Move up"}, {ID_ITEM_MOVE_DOWN, L"Move down"},
      {ID_ITEM_DELETE, L"Delete"},
  };
  HWND tooltip = reinterpret_cast<HWND>(::SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(nullptr, tooltip);
  for (const auto& [command, tip] : tips) {
    int index = static_cast<int>(::SendMessageW(bar, TB_COMMANDTOINDEX, command, 0));
    RECT button = m_editor.ScreenRect(bar, TB_GETITEMRECT, static_cast<WPARAM>(index));
    // Away from the bar first, so that each button's tip is shown anew.
    MouseAt(POINT{button.left + 2, button.bottom + 40}, 0);
    WaitUntil([&] { return !::IsWindowVisible(tooltip); }, 3000);
    MouseAt(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2}, 0);
    std::wstring shown;
    EXPECT_TRUE(WaitUntil([&] {
      shown = ::IsWindowVisible(tooltip) ? WindowText(tooltip) : L"";
      return shown == tip;
    })) << "button "
        << command << " shows " << ::testing::PrintToString(shown);
  }
}

class SettingsEvent {
 public:
  SettingsEvent() : m_event(::CreateEventW(nullptr, FALSE, FALSE, kSettingsEventNameW)) {}
  ~SettingsEvent() { ::CloseHandle(m_event); }
  bool Signalled() { return ::WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }

 private:
  HANDLE m_event;
};

// Alt+F4 with an unsaved change asks whether to save: Cancel keeps editing,
// No closes without saving, Yes saves and closes; a save that fails keeps
// the editor open. Without a change it closes at once.
TEST_F(EditorKeyboard, CloseWithUnsavedChangesAsksCancelNoOrYes) {
  SettingsEvent event;
  const std::string file = RecordBytes({Item(u"a"), MakeDefaultRecord()});
  struct Case {
    const char* name;
    int answer;  // 0: nothing changed, no question
    bool closes;
    std::string saved;
  } cases[] = {
      {"cancel", IDCANCEL, false, file},
      {"no", IDNO, true, file},
      {"yes", IDYES, true, RecordBytes({MakeDefaultRecord()})},
      {"unchanged", 0, true, file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorProcess editor;
    ASSERT_TRUE(editor.StartOnSettings(file));
    ASSERT_TRUE(BringToFront(editor.Frame()));
    if (c.answer != 0) {
      PressKeys({VK_DELETE});
      ASSERT_TRUE(WaitUntil([&] { return editor.RowTexts().size() == 1; }));
    }
    PressKeys({VK_MENU, VK_F4});
    if (c.answer != 0) {
      HWND box = editor.WaitForMessageBox();
      ASSERT_NE(nullptr, box);
      EXPECT_EQ(L"Settings were changed!\nSave changes?", MessageBoxText(box));
      ASSERT_NE(nullptr, ::GetDlgItem(box, IDCANCEL));
      ClickButton(box, c.answer);
      ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    }
    EXPECT_EQ(c.closes, editor.WaitForExit(c.closes ? kEffectTimeoutMs : 1000));
    EXPECT_EQ(c.saved, ReadBytes(SettingsFile()));
    EXPECT_EQ(c.answer == IDYES, event.Signalled());
    if (!c.closes) {
      // Still editing: the change is there, and a second close may save it.
      EXPECT_EQ(std::vector<std::wstring>{kDefault}, editor.RowTexts());
      ASSERT_TRUE(BringToFront(editor.Frame()));
      PressKeys({VK_MENU, VK_F4});
      HWND box = editor.WaitForMessageBox();
      ASSERT_NE(nullptr, box);
      ClickButton(box, IDYES);
      EXPECT_TRUE(editor.WaitForExit());
      EXPECT_EQ(RecordBytes({MakeDefaultRecord()}), ReadBytes(SettingsFile()));
      EXPECT_TRUE(event.Signalled());
    }
  }
}

TEST_F(EditorKeyboard, CloseAnsweredYesKeepsTheEditorOpenWhenTheSaveFails) {
  ResetSettingsFolder();
  ASSERT_TRUE(m_editor.Start(L"C:\\TrundleElsewhere\\"));
  // The user's folder, made as the editor started, goes while it runs.
  ResetSettingsFolder(false);
  ASSERT_TRUE(BringToFront(m_editor.Frame()));
  m_editor.Command(ID_ITEM_EDIT);
  HWND dialog = Dialog();
  ASSERT_NE(nullptr, dialog);
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }));
  ::PostMessageW(m_editor.Frame(), WM_CLOSE, 0, 0);
  HWND box = m_editor.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  ClickButton(box, IDYES);
  HWND error = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    error = m_editor.FindWindowNow(L"#32770", L"Trundle");
    return error && MessageBoxText(error) == L"Error creating save file!";
  }));
  ClickButton(error, IDOK);
  EXPECT_FALSE(m_editor.WaitForExit(1000));
  EXPECT_TRUE(::IsWindowVisible(m_editor.Frame()));
  ResetSettingsFolder();
}

}  // namespace
