// The item dialog's portrait and landscape layouts: the editor runs on a
// desktop of its own whose screen the test turns between portrait and
// landscape; after each resize every control must stand where the template
// for that shape puts it.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogRelayout_win.h"
#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "TemplateDialog_win.h"

namespace {

constexpr wchar_t kDesktop[] = L"TrundleLayout";
constexpr DWORD kPortraitWidth = 480;
constexpr DWORD kPortraitHeight = 640;

bool ScreenIs(int width, int height) {
  return ::GetSystemMetrics(SM_CXSCREEN) == width && ::GetSystemMetrics(SM_CYSCREEN) == height;
}

// Switches the desktop's screen to a mode it offers.
bool SetScreen(DWORD width, DWORD height) {
  DEVMODEW mode = {};
  mode.dmSize = sizeof mode;
  for (DWORD i = 0; ::EnumDisplaySettingsW(nullptr, i, &mode); ++i) {
    if (mode.dmPelsWidth == width && mode.dmPelsHeight == height) {
      return ::ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) ==
             DISP_CHANGE_SUCCESSFUL;
    }
  }
  return false;
}

// Wine shares the last desktop's screen size with every desktop: give the
// real screen's size back when the test ends.
class ScreenRestorer {
 public:
  ScreenRestorer()
      : m_width(::GetSystemMetrics(SM_CXSCREEN)), m_height(::GetSystemMetrics(SM_CYSCREEN)) {}
  ~ScreenRestorer() {
    if (m_armed) SetScreen(static_cast<DWORD>(m_width), static_cast<DWORD>(m_height));
  }
  void Arm() { m_armed = true; }

 private:
  int m_width;
  int m_height;
  bool m_armed = false;
};

// Moves this thread to a desktop of its own whose screen starts in portrait.
void EnterPortraitDesktop(ScreenRestorer& restorer, const wchar_t* name) {
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS,
            ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr,
                              0, KEY_SET_VALUE, nullptr, &key, nullptr));
  std::wstring size = std::to_wstring(kPortraitWidth) + L"x" + std::to_wstring(kPortraitHeight);
  ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                   static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  HDESK desktop = ::CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  ASSERT_NE(nullptr, desktop);
  ASSERT_TRUE(::SetThreadDesktop(desktop));
  restorer.Arm();
}

// Starts the editor on an empty settings file, on a desktop of its own whose
// screen is in portrait.
void StartOnPortraitDesktop(ScreenRestorer& restorer, EditorProcess& editor,
                            const wchar_t* desktop) {
  EnterPortraitDesktop(restorer, desktop);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(editor.StartOnSettings("", desktop));
  ASSERT_TRUE(WaitUntil([] { return ScreenIs(kPortraitWidth, kPortraitHeight); }));
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The dialog's own OK button: a visible, enabled push button of Cancel's
// size inside the client area that overlaps no other control; in Cancel's
// row when the layout has room there, else in a row below all controls.
void ExpectOkButton(HWND dialog, bool ownRow, const char* name) {
  SCOPED_TRACE(name);
  HWND ok = ::GetDlgItem(dialog, IDOK);
  ASSERT_NE(nullptr, ok) << "no OK button";
  wchar_t className[16] = {};
  ::GetClassNameW(ok, className, 16);
  EXPECT_EQ(0, lstrcmpiW(className, L"Button"));
  EXPECT_EQ(L"OK", WindowText(ok));
  EXPECT_TRUE(::IsWindowVisible(ok));
  EXPECT_TRUE(::IsWindowEnabled(ok));
  RECT client;
  ::GetClientRect(dialog, &client);
  RECT button = ControlRect(dialog, IDOK);
  EXPECT_GE(button.left, 0);
  EXPECT_GE(button.top, 0);
  EXPECT_LE(button.right, client.right);
  EXPECT_LE(button.bottom, client.bottom);
  RECT cancel = ControlRect(dialog, IDCANCEL);
  EXPECT_EQ(cancel.right - cancel.left, button.right - button.left);
  EXPECT_EQ(cancel.bottom - cancel.top, button.bottom - button.top);
  LONG lowest = 0;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == ok) continue;
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_FALSE(Overlap(button, r)) << "overlaps control " << ::GetDlgCtrlID(child);
    lowest = std::max(lowest, r.bottom);
  }
  if (ownRow) {
    EXPECT_GT(button.top, lowest) << "not below the controls";
  } else {
    EXPECT_EQ(cancel.top, button.top) << "not in Cancel's row";
  }
}

// A resize by the user: the dialog grows a little.
void Resize(HWND dialog) {
  RECT r;
  ::GetWindowRect(dialog, &r);
  ::SetWindowPos(dialog, nullptr, 0, 0, r.right - r.left + 8, r.bottom - r.top + 8,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST(EditorLayout, PortraitAndLandscapeFollowTheScreenAfterEachResize) {
  ScreenRestorer restorer;
  EditorProcess editor;
  ASSERT_NO_FATAL_FAILURE(StartOnPortraitDesktop(restorer, editor, kDesktop));

  HMODULE module = ::LoadLibraryExW((EditorFolder() + L"TrundleSettings.exe").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, module);
  TemplateDialog portrait(module, IDD_ADDITEM), landscape(module, IDD_ADDITEM_WIDE);
  ASSERT_NE(nullptr, portrait.hwnd());
  ASSERT_NE(nullptr, landscape.hwnd());

  editor.Command(ID_ITEM_NEW);
  HWND dialog = editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  ExpectLayout(dialog, portrait, "portrait screen at opening");
  ExpectOkButton(dialog, false, "portrait screen at opening");
  HWND rotation = ::GetDlgItem(dialog, IDC_ROTATION);
  ::SendMessageW(rotation, CB_SETCURSEL, 5, 0);
  SetControlText(dialog, IDC_WINDOW, L"Inbox");
  Resize(dialog);
  ExpectLayout(dialog, portrait, "portrait screen after a resize");
  ExpectOkButton(dialog, false, "portrait screen after a resize");

  ASSERT_TRUE(SetScreen(640, 480));
  ASSERT_TRUE(WaitUntil([] { return ScreenIs(640, 480); }));
  Resize(dialog);
  ExpectLayout(dialog, landscape, "landscape screen after a resize");
  ExpectOkButton(dialog, true, "landscape screen after a resize");
  Resize(dialog);
  ExpectLayout(dialog, landscape, "landscape screen after another resize");
  ExpectOkButton(dialog, true, "landscape screen after another resize");
  // Lists, selections and texts stay; the labels come from the template.
  EXPECT_EQ(6, ::SendMessageW(rotation, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(5, ::SendMessageW(rotation, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(L"Inbox", ControlText(dialog, IDC_WINDOW));
  EXPECT_EQ(L"Key for &CCW:", ControlText(dialog, IDC_CCW_KEY_LABEL));

  ::FreeLibrary(module);
}

TEST(EditorLayout, LandscapeScreenGetsTheLandscapeLayoutAsTheDialogOpens) {
  ASSERT_GT(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  EditorProcess editor;
  ASSERT_TRUE(editor.StartOnSettings(""));
  HMODULE module = ::LoadLibraryExW((EditorFolder() + L"TrundleSettings.exe").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, module);
  TemplateDialog landscape(module, IDD_ADDITEM_WIDE);
  editor.Command(ID_ITEM_NEW);
  HWND dialog = editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  // No size message comes as a desktop dialog opens.
  ExpectLayout(dialog, landscape, "landscape screen at opening");
  ExpectOkButton(dialog, true, "landscape screen at opening");
  // The dialog is sized to the landscape template, grown by the OK button's
  // row with the template's own bottom margin below it.
  RECT client = ExpectTemplateWidthAndOkRow(dialog, landscape);
  EXPECT_GT(client.bottom, landscape.PixelRect().bottom);
  ::FreeLibrary(module);
}

// Clicks the dialog's OK button with the mouse: each validation message with
// its input kept, then the item added to the list.
void ClickOkThroughTheChecks(const EditorProcess& editor) {
  editor.Command(ID_ITEM_NEW);
  HWND dialog = editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  HWND ok = ::GetDlgItem(dialog, IDOK);
  ASSERT_NE(nullptr, ok);
  struct Step {
    const wchar_t* process;
    int rotation;
    const wchar_t* message;  // null: the dialog closes
  };
  const Step steps[] = {
      {L"<any process>", 2, L"Please select a process and/or window!"},
      {L"tmail.exe", 3, L"Please select both keys for keypress emulate mode!"},
      {L"tmail.exe", 2, nullptr},
  };
  for (const Step& step : steps) {
    SetControlText(dialog, IDC_PROCESS, step.process);
    ::SendMessageW(::GetDlgItem(dialog, IDC_ROTATION), CB_SETCURSEL, step.rotation, 0);
    ::SetForegroundWindow(dialog);
    ClickWithMouse(ok);
    if (!step.message) break;
    HWND box = editor.WaitForMessageBox();
    ASSERT_NE(nullptr, box) << "no message after the click";
    EXPECT_EQ(step.message, MessageBoxText(box));
    EXPECT_EQ(dialog, ::GetWindow(box, GW_OWNER));
    ClickButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "the dialog closed";
    EXPECT_EQ(step.process, ControlText(dialog, IDC_PROCESS));
  }
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }))
      << "still open";
  EXPECT_EQ((std::vector<std::wstring>{L"[tmail.exe],[],[vertical page][off]",
                                       L"default,[vertical line][off]"}),
            editor.RowTexts());
}

TEST(EditorOkButton, MouseClicksOnAPortraitScreen) {
  // A desktop of its own: the layout tests' one may be left at another size.
  constexpr wchar_t kClickDesktop[] = L"TrundleOkClicks";
  ScreenRestorer restorer;
  EditorProcess editor;
  ASSERT_NO_FATAL_FAILURE(StartOnPortraitDesktop(restorer, editor, kClickDesktop));
  ClickOkThroughTheChecks(editor);
}

TEST(EditorOkButton, MouseClicksOnALandscapeScreen) {
  ASSERT_GT(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  EditorProcess editor;
  ASSERT_TRUE(editor.StartOnSettings(""));
  ClickOkThroughTheChecks(editor);
}

}  // namespace
