// The sensor messages' bits: what a reader takes from wParam and lParam,
// whatever the bits it does not read hold.
#include <gtest/gtest.h>

#include "NavContract.h"

namespace {

TEST(NavContract, RotationReadsBitsEightToElevenOnly) {
  struct Case {
    uintptr_t wParam;
    uintptr_t direction;
  };
  for (Case c :
       {Case{0x800, kNavClockwise}, Case{0x900, kNavCounterClockwise}, Case{0x8FF, kNavClockwise},
        Case{0xF1900, kNavCounterClockwise}, Case{0, 0}, Case{0xA00, 0xA00}, Case{0xFF, 0}}) {
    EXPECT_EQ(c.direction, NavDirectionOf(c.wParam)) << std::hex << c.wParam;
  }
}

TEST(NavContract, TouchReadsThePhaseByteAndThePositionByte) {
  struct Case {
    uintptr_t wParam;
    intptr_t lParam;
    bool press;
    uint32_t position;
  };
  for (Case c : {Case{0, 0x1A0000, true, 26}, Case{1, 0x1A0000, false, 26},
                 Case{0x100, static_cast<intptr_t>(0xFF00FFFF), true, 0},
                 Case{0xFF, 0x7EFF1234, false, 255}, Case{2, -1, false, 255}}) {
    EXPECT_EQ(c.press, NavIsTouchPress(c.wParam)) << std::hex << c.wParam;
    EXPECT_EQ(c.position, NavTouchPosition(c.lParam)) << std::hex << c.lParam;
  }
  for (uint32_t position : {0u, 8u, 28u, 48u, 68u, kNavCentre}) {
    EXPECT_EQ(position, NavTouchPosition(NavTouchLParam(position))) << position;
  }
  EXPECT_EQ(0x1A0000, NavTouchLParam(26));
  EXPECT_EQ(NavTouchLParam(4), NavTouchLParam(0x104));  // only the low byte is sent
}

}  // namespace
