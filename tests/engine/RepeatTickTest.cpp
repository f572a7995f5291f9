/*
 * Drives the auto-repeat tick by hand, without a timer, and checks on which ticks it posts, what
 * it posts and to which window. HoldingLeft gives a state with the left key held, and
 * RepeatingTicks calls RepeatTick in a loop and notes the ticks that added posts. The tick count
 * lives in the state and carries over from one loop to the next until a press restarts it.
 * RepeatTick finds its own target, so the port must list the windows that exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeEnginePort.h"
#include "ItemRecord.h"
#include "NavContract.h"
#include "TouchTranslator.h"

namespace {

constexpr WindowHandle kHooked = 0x3000;
constexpr WindowHandle kFocused = 0x3010;

EngineState HoldingLeft(uint32_t repeatTicks) {
  EngineState state{};
  state.touchMode = static_cast<uint32_t>(TouchMode::AlwaysOn);
  state.touchActive = 1;
  state.repeatTicks = repeatTicks;
  state.hookedWindow = kHooked;
  state.heldKey = kKeyLeft;
  return state;
}

// The ticks, counted from 1, on which a repeat was posted.
std::vector<int> RepeatingTicks(EngineState& state, FakeEnginePort& port, int ticks) {
  std::vector<int> repeating;
  for (int tick = 1; tick <= ticks; ++tick) {
    // Comparing sizes counts a stroke of two posts as one repeating tick and lets posts from
    // earlier calls stay in the list.
    const size_t before = port.posts.size();
    RepeatTick(state, port);
    if (port.posts.size() != before) {
      repeating.push_back(tick);
    }
  }
  return repeating;
}

TEST(RepeatTick, FirstRepeatAfterTenTicksThenEveryPeriod) {
  struct Case {
    uint32_t repeatTicks;
    std::vector<int> expected;
  };
  // The first repeat falls on tick 10 plus the period: period 3 gives 13, then 16 and 19. Period
  // 6553 would first repeat on tick 6563, far beyond the 20 run here.
  const Case cases[] = {
      {1, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}, {3, {13, 16, 19}}, {10, {20}}, {6553, {}}};
  for (const Case& c : cases) {
    EngineState state = HoldingLeft(c.repeatTicks);
    FakeEnginePort port;
    port.windows = {kHooked};
    EXPECT_EQ(c.expected, RepeatingTicks(state, port, 20)) << "repeatTicks " << c.repeatTicks;
    EXPECT_EQ(20, state.tickCount);
  }
}

TEST(RepeatTick, PostsAWholeStrokeToTheFocusOrTheHookedWindow) {
  struct Case {
    const char* what;
    WindowHandle focus;
    std::set<WindowHandle> windows;
    std::vector<Posted> expected;
  };
  // The key-up lParam is the key-down value 1 with bits 30 and 31 set, 0xC0000001.
  const Case cases[] = {
      {"focused window",
       kFocused,
       {kHooked, kFocused},
       {{kFocused, kKeyDown, kKeyLeft, 1}, {kFocused, kKeyUp, kKeyLeft, 0xC0000001}}},
      {"no focus",
       0,
       {kHooked},
       {{kHooked, kKeyDown, kKeyLeft, 1}, {kHooked, kKeyUp, kKeyLeft, 0xC0000001}}},
      {"focus is no longer a window",
       kFocused,
       {kHooked},
       {{kHooked, kKeyDown, kKeyLeft, 1}, {kHooked, kKeyUp, kKeyLeft, 0xC0000001}}},
      {"neither is a window", kFocused, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineState state = HoldingLeft(1);
    // The ten waiting ticks are already over, so with period 1 the very next tick repeats.
    state.tickCount = 10;
    FakeEnginePort port;
    port.focus = c.focus;
    port.windows = c.windows;
    RepeatTick(state, port);
    EXPECT_EQ(c.expected, port.posts);
    EXPECT_EQ(11, state.tickCount) << "the tick counts even when nothing is posted";
  }
}

TEST(RepeatTick, WithoutAHeldKeyTheCountStands) {
  EngineState state = HoldingLeft(1);
  state.heldKey = 0;
  // At 12 the wait is over, so only the missing key keeps this tick from posting.
  state.tickCount = 12;
  FakeEnginePort port;
  port.windows = {kHooked};
  RepeatTick(state, port);
  EXPECT_EQ(12, state.tickCount);
  EXPECT_TRUE(port.posts.empty());
}

TEST(RepeatTick, APressRestartsTheWaitAndAReleaseOrRotationEndsIt) {
  EngineState state = HoldingLeft(1);
  // Clearing the key leaves it to the press at position 10 to start the hold.
  state.heldKey = 0;
  FakeEnginePort port;
  port.windows = {kHooked};
  HandleTouch(state, port, kHooked, kNavTouchPress, NavTouchLParam(10));
  port.posts.clear();
  EXPECT_EQ((std::vector<int>{11, 12}), RepeatingTicks(state, port, 12));
  // The count stands at 12 here. Without a restart all of the next 11 ticks would repeat, not just
  // the eleventh.
  HandleTouch(state, port, kHooked, kNavTouchPress,
              NavTouchLParam(255));  // centre press: count restarts, key stays
  port.posts.clear();
  EXPECT_EQ((std::vector<int>{11}), RepeatingTicks(state, port, 11));
  HandleTouch(state, port, kHooked, kNavTouchRelease, NavTouchLParam(10));
  EXPECT_TRUE(RepeatingTicks(state, port, 30).empty());
}

TEST(RepeatTick, ASignedCountAtItsLimitStopsRepeating) {
  EngineState state = HoldingLeft(1);
  // The next increment wraps to INT32_MIN, which is below the ten-tick wait, so nothing is posted
  // although a key is held and the window exists.
  state.tickCount = INT32_MAX;
  FakeEnginePort port;
  port.windows = {kHooked};
  RepeatTick(state, port);
  EXPECT_EQ(INT32_MIN, state.tickCount);
  EXPECT_TRUE(port.posts.empty());
}

}  // namespace
