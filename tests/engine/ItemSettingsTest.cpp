/*
 * Checks how an item record is turned into engine state, what clearing that state keeps, and how
 * window handles survive a 32-bit field. The copy tests start from a default record, change a few
 * fields and compare the converted values. The zero-start test reads a static object that the
 * other tests leave alone, since they build their own state.
 */
#include <gtest/gtest.h>

#include "HookParams.h"
#include "ItemRecord.h"
#include "ItemSettings.h"

namespace {

// Static storage, as in the library: everything starts at zero.
EngineState freshState;

// Comparing raw bytes covers padding as well as fields. It holds only while no test writes to
// freshState.
TEST(EngineState, StartsAtZero) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&freshState);
  for (size_t i = 0; i < sizeof freshState; ++i) {
    ASSERT_EQ(0, bytes[i]) << "byte " << i;
  }
}

TEST(CopyItemSettings, CopiesAndConvertsTheItemsFields) {
  ItemRecord item = MakeDefaultRecord();
  item.rotationAction = 3;
  item.cwKeyCode = 0x27;
  item.cwKeyData = 0x014D0001;
  item.ccwKeyCode = 0x25;
  item.ccwKeyData = 0x014B0001;
  item.minRepeatTime = 25;
  item.touchMode = 1;
  item.autoRepeat = 30;
  EngineState state{};
  CopyItemSettings(state, item);
  EXPECT_EQ(3u, state.rotationAction);
  EXPECT_EQ(0x27u, state.cwKeyCode);
  EXPECT_EQ(0x014D0001u, state.cwKeyData);
  EXPECT_EQ(0x25u, state.ccwKeyCode);
  EXPECT_EQ(0x014B0001u, state.ccwKeyData);
  // Stored time is multiplied by ten, 25 to 250 ms, while autoRepeat is divided by ten, 30 to 3
  // ticks.
  EXPECT_EQ(250u, state.minRepeatMs);
  EXPECT_EQ(1u, state.touchMode);
  EXPECT_EQ(3u, state.repeatTicks);
}

TEST(CopyItemSettings, Conversions) {
  struct Case {
    uint32_t minRepeatTime;
    uint16_t touchMode;
    uint16_t autoRepeat;
    uint32_t minRepeatMs;
    uint32_t touchActive;
    uint32_t repeatTicks;
  };
  // The division rounds down, so autoRepeat 9 gives 0 ticks and 65535 gives 6553. Only touchMode 2
  // sets touchActive; 0, 1, 3 and 0xFFFF clear it.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},          {10, 2, 1, 100, 1, 0},
      {0, 1, 9, 0, 0, 0},          {1, 2, 10, 10, 1, 1},
      {0, 3, 65535, 0, 0, 6553},   {0xFFFFFFFF, 0xFFFF, 99, 0xFFFFFFF6, 0, 9},  // the product wraps
      {429496730, 2, 30, 4, 1, 3},  // 4294967300 mod 2^32
  };
  for (const Case& c : cases) {
    ItemRecord item = MakeDefaultRecord();
    item.minRepeatTime = c.minRepeatTime;
    item.touchMode = c.touchMode;
    item.autoRepeat = c.autoRepeat;
    EngineState state{};
    // Starting from the opposite of the expected value makes the test fail if the copy leaves
    // touchActive untouched.
    state.touchActive = 1 - c.touchActive;
    CopyItemSettings(state, item);
    SCOPED_TRACE(testing::Message() << "minRepeatTime " << c.minRepeatTime << " touchMode "
                                    << c.touchMode << " autoRepeat " << c.autoRepeat);
    EXPECT_EQ(c.minRepeatMs, state.minRepeatMs);
    EXPECT_EQ(c.touchMode, state.touchMode);
    EXPECT_EQ(c.touchActive, state.touchActive);
    EXPECT_EQ(c.repeatTicks, state.repeatTicks);
  }
}

TEST(ClearHookState, ForgetsTouchStateButNotTheGate) {
  EngineState state{};
  state.hookedWindow = 0x10;
  state.previousWndProc = 0x20;
  state.tickCount = 5;
  state.timerId = 222222;
  state.lastCentreTapTime = 700;
  state.heldKey = kKeyUpArrow;
  state.lastAcceptedTime = 4321;
  ClearHookState(state);
  EXPECT_EQ(0u, state.hookedWindow);
  EXPECT_EQ(0, state.tickCount);
  EXPECT_EQ(0u, state.timerId);
  EXPECT_EQ(0u, state.lastCentreTapTime);
  EXPECT_EQ(0u, state.heldKey);
  // The time of the last accepted event outlives the hook, so the gate still measures from it
  // after the touch state is gone.
  EXPECT_EQ(4321u, state.lastAcceptedTime);
}

TEST(HookParams, WindowFieldRoundTripsHandleValues) {
  struct Case {
    uintptr_t handle;
    uint32_t field;
  };
  const Case cases[] = {{0, 0},
                        {0x00010062, 0x00010062},
                        {0x7FFFFFFF, 0x7FFFFFFF},
                        {static_cast<uintptr_t>(-2), 0xFFFFFFFE}};  // sign-extended
  // On a 64-bit build -2 is cut to 0xFFFFFFFE and comes back whole only because the field is
  // sign-extended, not zero-extended.
  for (const Case& c : cases) {
    EXPECT_EQ(c.field, HandleValueToField(c.handle));
    EXPECT_EQ(c.handle, HandleValueFromField(c.field));
  }
}

}  // namespace
