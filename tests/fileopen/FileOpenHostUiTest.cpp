// The dialog on its own (FileOpenHost): the title band with and without a
// title, and the result of Done right after opening.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorDriver_win.h"
#include "FileOpenDriver_win.h"
#include "HostPath.h"
#include "OwnedProcess_win.h"

namespace {

std::wstring HostExe() { return HostPath(TRUNDLE_FILEOPEN_HOST_EXE); }

constexpr wchar_t kResult[] = L"C:\\fohost-result.txt";
// COLORREF holds red in the low byte and blue in the third, so this is a pure blue of 0x9C.
constexpr COLORREF kTitleColour = 0x009C0000;

class HostProcess {
 public:
  // Removes the previous run's result first, so a host that writes none cannot pass on a stale
  // file.
  bool Start(const std::wstring& title) {
    ::DeleteFileW(kResult);
    // The quotes keep a title with spaces in one argument and still pass an empty title as an
    // argument of its own.
    std::wstring command = L"\"" + HostExe() + L"\" " + kResult + L" \"" + title + L"\"";
    return m_process.Start(command, L"C:\\");
  }
  HANDLE Process() const { return m_process.handle(); }
  DWORD Pid() const { return m_process.id(); }

 private:
  OwnedProcess m_process;
};

COLORREF ScreenPixel(HWND dialog, int x, int y) {
  POINT p = {x, y};
  ::ClientToScreen(dialog, &p);
  HDC screen = ::GetDC(nullptr);
  COLORREF c = ::GetPixel(screen, p.x, p.y);
  ::ReleaseDC(nullptr, screen);
  return c;
}

// Stops at the first exact match; a miss reads all 28 x 192 = 5376 pixels.
bool BandHasTitleColour(HWND dialog) {
  for (int y = 8; y < 36; ++y) {
    for (int x = 8; x < 200; ++x) {
      if (ScreenPixel(dialog, x, y) == kTitleColour) return true;
    }
  }
  return false;
}

TEST(FileOpenHost, TheBandIsPaintedOnlyWithATitleAndThePanesStartBelowItEitherWay) {
  struct Case {
    const wchar_t* title;
    bool band;
  };
  for (const Case& c : {Case{L"Select file to import", true}, Case{L"", false}}) {
    HostProcess host;
    ASSERT_TRUE(host.Start(c.title));
    FileOpenDriver dialog;
    ASSERT_TRUE(dialog.Attach(host.Process(), host.Pid()));
    SCOPED_TRACE(c.band ? "with a title" : "without a title");
    // The caption stays the template's whatever the title.
    EXPECT_EQ(L"File Open", WindowText(dialog.Dialog()));
    EXPECT_EQ(43, dialog.ClientRectOf(dialog.Tree()).top);
    // The boundary's two lines are drawn in both cases.
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(dialog.Dialog(), 200, 252) == 0; }, 3000));
    EXPECT_EQ(0u, ScreenPixel(dialog.Dialog(), 200, 258));
    if (c.band) {
      EXPECT_TRUE(WaitUntil([&] { return BandHasTitleColour(dialog.Dialog()); }, 3000));
      EXPECT_EQ(0u, ScreenPixel(dialog.Dialog(), 200, 42));
    } else {
      // Absence cannot be waited for. This check relies on the wait for the boundary line above,
      // which shows that the dialog has begun to paint.
      EXPECT_FALSE(BandHasTitleColour(dialog.Dialog()));
      EXPECT_NE(0u, ScreenPixel(dialog.Dialog(), 200, 42));
    }
  }
}

TEST(FileOpenHost, DoneRightAfterOpeningGivesTheRootAndNoFile) {
  HostProcess host;
  ASSERT_TRUE(host.Start(L"File Open"));
  FileOpenDriver dialog;
  ASSERT_TRUE(dialog.Attach(host.Process(), host.Pid()));
  EXPECT_FALSE(dialog.ButtonEnabled(32787));
  ::PostMessageW(dialog.Dialog(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // The host writes the file before it exits, so waiting for the process makes the result complete
  // before it is read.
  ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(host.Process(), 10000));
  // The lines are the dialog result 1 (IDOK), the folder "\" and an empty file name.
  EXPECT_EQ("1\n\\\n\n", ReadBytes(kResult));
}

}  // namespace
