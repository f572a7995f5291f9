// The governing row's mark follows the system's colours: the editor opened
// in this process as the program opens it, the colours changed here (under
// Wine another process's change of the colours is not seen by the editor),
// the mark's image read back from the list.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "SettingsBench_win.h"

namespace {

// The system's highlight colour, set for the test and put back after it.
class HighlightColour {
 public:
  HighlightColour() : m_old(::GetSysColor(COLOR_HIGHLIGHT)) {}
  ~HighlightColour() { Set(m_old); }
  void Set(COLORREF colour) {
    const INT element = COLOR_HIGHLIGHT;
    ::SetSysColors(1, &element, &colour);
  }

 private:
  COLORREF m_old;
};

// The colour at the middle of the mark, drawn on white.
COLORREF MarkColour(HWND list) {
  HIMAGELIST mark =
      reinterpret_cast<HIMAGELIST>(::SendMessageW(list, LVM_GETIMAGELIST, LVSIL_STATE, 0));
  if (!mark) return CLR_INVALID;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT all = {0, 0, 16, 16};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(mark, 0, dc, 0, 0, ILD_TRANSPARENT);
  COLORREF colour = ::GetPixel(dc, 7, 8);
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return colour;
}

TEST(EditorRowMark, FollowsAChangeOfTheSystemColours) {
  settingsbench::PrepareFolder();
  HighlightColour highlight;
  settingsbench::OpenEditor editor;
  ASSERT_TRUE(editor.Opened());
  HWND list = editor.View()->m_hWnd;
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), MarkColour(list));
  for (COLORREF colour : {RGB(0, 160, 0), RGB(200, 40, 0)}) {
    // The change is broadcast to the frame, which tells its children.
    highlight.Set(colour);
    EXPECT_EQ(colour, MarkColour(list)) << std::hex << colour;
  }
}

}  // namespace
