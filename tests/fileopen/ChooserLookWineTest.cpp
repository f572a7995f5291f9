// The chooser (FileOpenHost) under a high-contrast colour scheme and at
// 150 % on a screen it does not fit, in a Wine prefix of its own
// (chooser-look-tests.sh): the colours are changed for the whole session.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorDriver_win.h"
#include "FileOpenDriver_win.h"
#include "HostPath.h"
#include "ListColours.h"
#include "OwnedProcess_win.h"

namespace {

constexpr wchar_t kResult[] = L"C:\\fohost-result.txt";

class Host {
 public:
  bool Start() {
    std::wstring command = L"\"" + HostPath(TRUNDLE_FILEOPEN_HOST_EXE) + L"\" " + kResult +
                           L" \"Select file to import\"";
    return m_process.Start(command, L"C:\\") && m_dialog.Attach(m_process.handle(), m_process.id());
  }
  const FileOpenDriver& Dialog() const { return m_dialog; }
  // Sets the session's colours from inside the host (FileOpenHost_win.cpp).
  bool SetColours(const int (&elements)[6], const COLORREF (&colours)[6]) const {
    HWND target = nullptr;
    while ((target = ::FindWindowExW(HWND_MESSAGE, target, L"FileOpenHostColours", nullptr))) {
      DWORD pid = 0;
      ::GetWindowThreadProcessId(target, &pid);
      if (pid == m_process.id()) break;
    }
    if (!target) return false;
    DWORD pairs[12];
    for (int i = 0; i < 6; ++i) {
      pairs[2 * i] = static_cast<DWORD>(elements[i]);
      pairs[2 * i + 1] = colours[i];
    }
    COPYDATASTRUCT data = {0, sizeof pairs, pairs};
    return ::SendMessageW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) != 0;
  }

 private:
  OwnedProcess m_process;
  FileOpenDriver m_dialog;
};

// The system's colours: set for the session, and back as they were after.
class Scheme {
 public:
  static constexpr int kElements[] = {COLOR_WINDOW,        COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                                      COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE,    COLOR_BTNTEXT};
  Scheme() {
    for (int i = 0; i < 6; ++i) m_saved[i] = ::GetSysColor(kElements[i]);
  }
  ~Scheme() { ::SetSysColors(6, kElements, m_saved); }
  // window, window text, highlight, highlight text, face, face text
  static void Set(const COLORREF (&colours)[6]) { ::SetSysColors(6, kElements, colours); }

 private:
  COLORREF m_saved[6];
};

ListColours SystemListColours() {
  return ListColours{::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT),
                     ::GetSysColor(COLOR_HIGHLIGHT)};
}

// Whether any pixel of the screen rectangle r has colour c.
bool ScreenHas(const RECT& r, COLORREF c) {
  HDC screen = ::GetDC(nullptr);
  bool found = false;
  for (int y = r.top; y < r.bottom && !found; ++y) {
    for (int x = r.left; x < r.right && !found; ++x) found = ::GetPixel(screen, x, y) == c;
  }
  ::ReleaseDC(nullptr, screen);
  return found;
}

RECT ScreenRect(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return r;
}

// The cells' colours as the system's colours say they are to be, each cell
// of rows 0 and 1 waited for.
void ExpectCellsInSystemColours(const FileOpenDriver& dialog, const char* scheme) {
  SCOPED_TRACE(scheme);
  ListColours colours = SystemListColours();
  uint32_t shade = SortedColumnShade(colours);
  for (int row : {0, 1}) {
    for (int column = 0; column < 3; ++column) {
      COLORREF expected = column == 0 ? shade : colours.window;  // sorted by Name
      EXPECT_TRUE(WaitUntil([&] { return dialog.CellColour(row, column) == expected; }, 5000))
          << "cell " << row << "," << column << ": " << std::hex << dialog.CellColour(row, column)
          << " instead of " << expected;
    }
  }
  // The names are written in the window text colour.
  RECT names = ScreenRect(dialog.List());
  EXPECT_TRUE(ScreenHas(names, colours.text)) << "no text in " << std::hex << colours.text;
  // The band's title: the dark blue only where it stands out from the face.
  COLORREF title = TitleColour(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT));
  EXPECT_TRUE(WaitUntil([&] { return ScreenHas(ScreenRect(dialog.Band()), title); }, 5000))
      << "no title in " << std::hex << title;
}

TEST(ChooserLook, CellsAndBandAreDrawnInTheSystemsColoursAndFollowAChange) {
  ASSERT_TRUE(MakeFile(L"C:\\hc-alpha.txt", 10));
  ASSERT_TRUE(MakeFile(L"C:\\hc-beta.txt", 2000));
  Scheme scheme;
  // White on black, as the high-contrast schemes have it.
  Scheme::Set({RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0),
               RGB(255, 255, 255)});
  Host host;
  ASSERT_TRUE(host.Start());
  const FileOpenDriver& dialog = host.Dialog();
  ASSERT_TRUE(WaitUntil([&] { return dialog.Names().size() >= 2; }));
  // The light blue is unreadable under white text: the sorted column takes
  // a shade of the highlight instead.
  ASSERT_NE(kSortedCellColour, SortedColumnShade(SystemListColours()));
  ExpectCellsInSystemColours(dialog, "white on black");

  // A change while the chooser is open (WM_SYSCOLORCHANGE): black on white
  // again, with a light face, where the light blue and the dark blue title
  // come back.
  const COLORREF light[6] = {RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 128),
                             RGB(255, 255, 255), RGB(240, 240, 240), RGB(0, 0, 0)};
  ASSERT_TRUE(host.SetColours(Scheme::kElements, light));
  Scheme::Set(light);
  ASSERT_EQ(kSortedCellColour, SortedColumnShade(SystemListColours()));
  ExpectCellsInSystemColours(dialog, "black on white");
}

TEST(ChooserLook, At150PercentTheFrameStaysWithinTheWorkArea) {
  Host host;
  ASSERT_TRUE(host.Start());
  const FileOpenDriver& dialog = host.Dialog();
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(
      ::GetMonitorInfoW(::MonitorFromWindow(dialog.Dialog(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  // The dialog is sized for 150 % (720 by 960 client pixels, and its
  // caption), which does not fit the work area's height.
  RECT client;
  ::GetClientRect(dialog.Dialog(), &client);
  ASSERT_EQ(720, client.right);
  ASSERT_LT(work.bottom - work.top, 960 + ::GetSystemMetrics(SM_CYCAPTION));
  RECT frame = ScreenRect(dialog.Dialog());
  EXPECT_GE(frame.left, work.left);
  EXPECT_GE(frame.top, work.top);
  EXPECT_LE(frame.right, work.right);
  EXPECT_LE(frame.bottom, work.bottom) << "work area bottom " << work.bottom;
  // The panes and the bar below them are inside what is left.
  RECT list = dialog.ClientRectOf(dialog.List());
  RECT bar = dialog.ClientRectOf(dialog.ToolBar());
  EXPECT_LE(bar.bottom, client.bottom);
  EXPECT_GT(bar.top, list.top);
  EXPECT_GT(list.bottom - list.top, 0);
}

}  // namespace
