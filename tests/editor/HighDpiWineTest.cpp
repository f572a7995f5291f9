// The editor at 144 DPI (150 %), run by high-dpi-tests.sh in a prefix whose
// LogPixels is 144: the item dialog's controls stand where its template puts
// them at that scale, the file-open dialog is sized and laid out for it, the
// tool bars show their images drawn at 150 %, and the on-screen wheel is
// drawn larger.
#include <windows.h>
#include <gtest/gtest.h>

#include "DialogRelayout_win.h"
#include "EditorDriver_win.h"
#include "EditorResources.h"
#include "FileOpenDriver_win.h"
#include "FileOpenResources.h"
#include "HostPath.h"
#include "OwnedProcess_win.h"
#include "PaneLayout.h"
#include "TemplateDialog_win.h"

namespace {

constexpr UINT kDpi = 144;

UINT DpiOf(HWND window) {
  using Fn = UINT(WINAPI*)(HWND);
  auto getDpiForWindow = reinterpret_cast<Fn>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return getDpiForWindow ? getDpiForWindow(window) : 0;
}

// This process measures as the editor does: aware of the monitor's DPI.
void BecomeDpiAware() {
  using Fn = BOOL(WINAPI*)(HANDLE);
  auto setContext = reinterpret_cast<Fn>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (setContext) setContext(reinterpret_cast<HANDLE>(-4));  // per monitor, v2
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// The size of bitmap id in module, "" when it is not there.
std::string BitmapSize(HMODULE module, UINT id) {
  HBITMAP bitmap = static_cast<HBITMAP>(
      ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap) return "";
  BITMAP info = {};
  ::GetObjectW(bitmap, sizeof info, &info);
  ::DeleteObject(bitmap);
  return std::to_string(info.bmWidth) + "x" + std::to_string(info.bmHeight);
}

// A tool bar's buttons hold images of 48 x 48 pixels, the 150 % drawing of
// the 32 x 32 art: wider than a 32-pixel image with the bar's padding, and
// narrower than a 64-pixel one.
void ExpectButtonsFor48PixelImages(HWND toolBar, const char* which) {
  ASSERT_NE(nullptr, toolBar) << which;
  LRESULT size = ::SendMessageW(toolBar, TB_GETBUTTONSIZE, 0, 0);
  int width = LOWORD(size), height = HIWORD(size);
  EXPECT_GE(width, 48) << which;
  EXPECT_LT(width, 64) << which;
  EXPECT_GE(height, 48) << which;
  EXPECT_LT(height, 64) << which;
}

class HighDpi : public ::testing::Test {
 protected:
  void SetUp() override {
    BecomeDpiAware();
    ASSERT_EQ(kDpi, DpiOf(::GetDesktopWindow())) << "the prefix's LogPixels";
    // Wine answers GetDpiForWindow for another process's window with 96
    // whatever that process sees; the sizes below show the editor's view.
    ASSERT_TRUE(m_editor.StartOnSettings(""));
  }
  EditorProcess m_editor;
};

TEST_F(HighDpi, ItemDialogControlsStandWhereTheTemplateAtThatScalePutsThem) {
  ASSERT_GT(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  HMODULE module = ::LoadLibraryExW((EditorFolder() + L"TrundleSettings.exe").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, module);
  TemplateDialog landscape(module, IDD_ADDITEM_WIDE);
  ASSERT_NE(nullptr, landscape.hwnd());
  // The template's 8-point font, realised at 144 DPI: 16 pixels.
  LOGFONTW font = {};
  ASSERT_NE(
      0, ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(landscape.hwnd(), WM_GETFONT, 0, 0)),
                      sizeof font, &font));
  EXPECT_EQ(-16, font.lfHeight);

  m_editor.Command(ID_ITEM_NEW);
  HWND dialog = m_editor.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  ASSERT_NO_FATAL_FAILURE(ExpectLayout(dialog, landscape, "landscape at 144 DPI"));
  RECT client = ExpectTemplateWidthAndOkRow(dialog, landscape);
  // At 96 DPI the landscape dialog is 314 pixels wide; at 150 % about half again.
  EXPECT_GT(client.right, 440);
  ::FreeLibrary(module);
}

TEST_F(HighDpi, FileOpenDialogIsSizedAndItsPanesLaidOutForThatScale) {
  m_editor.Command(ID_FILE_IMPORT);
  FileOpenDriver fileOpen;
  ASSERT_TRUE(fileOpen.Attach(m_editor.Process(), m_editor.Pid()));
  RECT client;
  ::GetClientRect(fileOpen.Dialog(), &client);
  EXPECT_EQ(ScaleToDpi(480, kDpi), client.right);
  EXPECT_EQ(ScaleToDpi(640, kDpi), client.bottom);

  RECT bar;
  ::GetWindowRect(fileOpen.ToolBar(), &bar);
  PaneLayout want;
  want.Start(ClientRect{0, 0, client.right, client.bottom - (bar.bottom - bar.top)},
             ScaleToDpi(42, kDpi), kDpi);
  RECT tree = fileOpen.ClientRectOf(fileOpen.Tree());
  RECT list = fileOpen.ClientRectOf(fileOpen.List());
  EXPECT_EQ(Describe(RECT{want.treeRect.left, want.treeRect.top, want.treeRect.right,
                          want.treeRect.bottom}),
            Describe(tree));
  EXPECT_EQ(Describe(RECT{want.listRect.left, want.listRect.top, want.listRect.right,
                          want.listRect.bottom}),
            Describe(list));
  EXPECT_EQ(ScaleToDpi(252, kDpi), tree.bottom);
  // The columns: Name, Size and Date, 260, 90 and 100 pixels at 96 DPI.
  const int widths[] = {260, 90, 100};
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(ScaleToDpi(widths[column], kDpi),
              static_cast<int>(::SendMessageW(fileOpen.List(), LVM_GETCOLUMNWIDTH, column, 0)))
        << "column " << column;
  }
}

TEST_F(HighDpi, ToolBarsShowTheirImagesDrawnAtThatScale) {
  HMODULE module = ::LoadLibraryExW((EditorFolder() + L"TrundleSettings.exe").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(nullptr, module);
  // Each bitmap drawn again at 150 % and 200 %, under its own number.
  const struct {
    UINT id;
    const char* size;
  } kArt[] = {
      {IDR_MAINFRAME, "224x32"},           {IDR_MAINFRAME_150, "336x48"},
      {IDR_MAINFRAME_200, "448x64"},       {IDR_FILEDLG_TOOLBAR, "160x32"},
      {IDR_FILEDLG_TOOLBAR_150, "240x48"}, {IDR_FILEDLG_TOOLBAR_200, "320x64"},
      {IDB_SORT_ARROWS, "48x16"},          {IDB_SORT_ARROWS_150, "72x24"},
      {IDB_SORT_ARROWS_200, "96x32"},
  };
  for (const auto& art : kArt) EXPECT_EQ(art.size, BitmapSize(module, art.id)) << art.id;
  ::FreeLibrary(module);

  ExpectButtonsFor48PixelImages(
      ::FindWindowExW(m_editor.Frame(), nullptr, TOOLBARCLASSNAMEW, nullptr), "the editor's bar");
  m_editor.Command(ID_FILE_IMPORT);
  FileOpenDriver fileOpen;
  ASSERT_TRUE(fileOpen.Attach(m_editor.Process(), m_editor.Pid()));
  ExpectButtonsFor48PixelImages(fileOpen.ToolBar(), "the file-open dialog's bar");
}

TEST(HighDpiWheel, TheOnScreenWheelIsDrawnAtThatScale) {
  BecomeDpiAware();
  OwnedProcess wheelProcess;
  ASSERT_TRUE(wheelProcess.Start(L"\"" + HostPath(TRUNDLE_WHEEL_EXE) + L"\""));
  HWND window = nullptr;
  WaitUntil([&] {
    return (window = ::FindWindowW(L"TrundleNavWheel", nullptr)) != nullptr &&
           ::IsWindowVisible(window);
  });
  ASSERT_NE(nullptr, window);
  RECT r;
  ::GetWindowRect(window, &r);
  // 140 pixels at 96 DPI.
  EXPECT_EQ(ScaleToDpi(140, kDpi), r.right - r.left);
  EXPECT_EQ(ScaleToDpi(140, kDpi), r.bottom - r.top);
}

}  // namespace
