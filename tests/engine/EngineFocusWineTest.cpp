// The engine posts to the window with the keyboard focus when there is one.
// These tests show a window and take the focus, so they run alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "EngineHarness_win.h"

namespace {

constexpr UINT kRotation = 1224;
constexpr UINT kTouch = 1233;
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, engine_.setForWindow);
    frame_ = CreateRecorder();
    child_ = CreateRecorder(frame_, WS_VISIBLE);
    ASSERT_NE(nullptr, child_);
    ShowWindow(frame_, SW_SHOW);
    SetForegroundWindow(frame_);
    SetFocus(child_);
    ASSERT_EQ(child_, GetFocus());
    TakeRecorded();
  }
  void TearDown() override {
    engine_.unsetForWindow();
    DestroyWindow(frame_);
  }

  EngineLibrary engine_;
  HWND frame_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(FocusTest, RotationsGoToTheFocusedChildAndElseToTheHookedWindow) {
  struct Case {
    RotationAction action;
    UINT message;
    WPARAM code;
  };
  const Case cases[] = {{RotationAction::LineVertical, WM_VSCROLL, SB_LINEDOWN},
                        {RotationAction::PageVertical, WM_VSCROLL, SB_PAGEDOWN},
                        {RotationAction::LineHorizontal, WM_HSCROLL, SB_LINERIGHT},
                        {RotationAction::PageHorizontal, WM_HSCROLL, SB_PAGERIGHT},
                        {RotationAction::Keypress, WM_KEYDOWN, VK_NEXT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    const HookParams params = MakeHookParams(frame_, MakeItem(c.action, TouchMode::AlwaysOff));
    ASSERT_NE(0, engine_.setForWindow(&params));
    for (HWND focus : {child_, static_cast<HWND>(nullptr)}) {
      SetFocus(focus);
      HWND target = focus != nullptr ? focus : frame_;
      EXPECT_EQ(1, SendMessageW(frame_, kRotation, 0x800, 0));
      std::vector<Seen> expected;
      if (c.action == RotationAction::Keypress) {
        expected = {{target, WM_KEYDOWN, VK_NEXT, 0x01510001},
                    {target, WM_KEYUP, VK_NEXT, static_cast<LPARAM>(0xC1510001)}};
      } else {
        expected = {{target, c.message, c.code, 0}, {target, c.message, SB_ENDSCROLL, 0}};
      }
      EXPECT_SEQUENCE(expected, TakeRecorded());
    }
    engine_.unsetForWindow();
    SetFocus(child_);
  }
}

TEST_F(FocusTest, TouchesAndTheirRepeatsGoToTheFocusedChild) {
  const HookParams params =
      MakeHookParams(frame_, MakeItem(RotationAction::Ignore, TouchMode::AlwaysOn, 10));
  ASSERT_NE(0, engine_.setForWindow(&params));
  EXPECT_EQ(1, SendMessageW(frame_, kTouch, 0, 30 << 16));
  ASSERT_TRUE(PumpUntilRecorded(4)) << Describe(Recorded());
  EXPECT_EQ(1, SendMessageW(frame_, kTouch, 1, 30 << 16));
  std::vector<Seen> seen = TakeRecorded();
  seen.resize(4);
  const std::vector<Seen> expected = {{child_, WM_KEYDOWN, VK_UP, 1},
                                      {child_, WM_KEYUP, VK_UP, kUp},
                                      {child_, WM_KEYDOWN, VK_UP, 1},
                                      {child_, WM_KEYUP, VK_UP, kUp}};
  EXPECT_SEQUENCE(expected, seen);
}

}  // namespace
