/*
 * Feeds touches to HandleTouch and checks the key messages it posts and the fields it changes in
 * EngineState. A touch is a phase, zero for a press, and a position, which TouchZone maps to an
 * arrow key or a dead zone; position 255 is the centre and has rules of its own. FakeEnginePort
 * supplies the clock through `now` and collects the posts, so time moves only when a test sets it.
 * The tests cover zones, strokes, the tick count, the double tap on the centre and the gate that
 * drops presses coming too soon.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeEnginePort.h"
#include "ItemRecord.h"
#include "NavContract.h"
#include "TouchTranslator.h"

namespace {

constexpr WindowHandle kTarget = 0x2222;
constexpr intptr_t kDown = 1;
// The repeat count 1 as in kDown, with bits 30 and 31 set as in the lParam of a Windows key-up
// message.
constexpr intptr_t kUp = 0xC0000001;

intptr_t At(uint32_t position) { return NavTouchLParam(position); }

// Sets what decides how a touch is treated; a repeatTicks of 0 means no auto-repeat. Held key, tap
// time and accept time keep their initial values unless a test sets them afterwards.
EngineState StateFor(TouchMode mode, uint32_t repeatTicks, uint32_t touchActive) {
  EngineState state{};
  state.touchMode = static_cast<uint32_t>(mode);
  state.repeatTicks = repeatTicks;
  state.touchActive = touchActive;
  return state;
}

TEST(TouchZone, MapsSidesToArrowsWithDeadZones) {
  struct Range {
    uint32_t first;
    uint32_t last;
    uint32_t key;
  };
  // The ranges follow each other without a gap from 0 to 255, so every position a byte can hold is
  // checked. Both ends of each range matter: 15 is still Left, 16 is already dead. The centre,
  // 255, maps to no key here because HandleTouch deals with it separately.
  const Range ranges[] = {{0, 15, kKeyLeft},   {16, 19, 0}, {20, 32, kKeyUpArrow},   {33, 39, 0},
                          {40, 52, kKeyRight}, {53, 57, 0}, {58, 72, kKeyDownArrow}, {73, 255, 0}};
  for (const Range& range : ranges) {
    for (uint32_t position = range.first; position <= range.last; ++position) {
      EXPECT_EQ(range.key, TouchZone(position)) << "position " << position;
    }
  }
}

// The bits around both fields are set on purpose. A phase read wider than one byte would be
// non-zero and so a release, and a position read wider than 0x19 would fall outside 20 to 32, the
// range of the up arrow.
TEST(HandleTouch, ReadsOnlyThePhaseByteAndThePositionByte) {
  EngineState state = StateFor(TouchMode::AlwaysOn, 0, 1);
  FakeEnginePort port;
  // Phase 0 in the low byte of 0xFF00, position 25 in bits 16 to 23.
  HandleTouch(state, port, kTarget, 0xFF00, static_cast<intptr_t>(0x7F19FFFF));
  const std::vector<Posted> expected = {{kTarget, kKeyDown, kKeyUpArrow, kDown}};
  EXPECT_EQ(expected, port.posts);
}

struct Touch {
  uintptr_t phase;
  uint32_t position;
};

// Runs each list of touches on a fresh state and compares the whole list of posts, so an extra
// message fails as surely as a missing one. Without auto-repeat a press posts the key-down and
// holds the key, and the release posts the key-up for the place where the finger left. With
// auto-repeat the press posts both at once and the release only clears the held key.
TEST(HandleTouch, PressAndReleaseRules) {
  struct Case {
    const char* what;
    TouchMode mode;
    uint32_t repeatTicks;
    uint32_t touchActive;
    std::vector<Touch> touches;
    std::vector<Posted> expected;
    // Zero when no key is held. The centre's Enter isn't stored here, so an arrow held before a
    // centre press is still held after it.
    uint32_t heldKeyAfter;
  };
  const Case cases[] = {
      {"no auto-repeat: down on press, up for the release position",
       TouchMode::AlwaysOn,
       0,
       1,
       {{kNavTouchPress, 10}, {kNavTouchRelease, 25}},
       {{kTarget, kKeyDown, kKeyLeft, kDown}, {kTarget, kKeyUp, kKeyUpArrow, kUp}},
       0},
      {"no auto-repeat: a press holds its key",
       TouchMode::AlwaysOn,
       0,
       1,
       {{kNavTouchPress, 60}},
       {{kTarget, kKeyDown, kKeyDownArrow, kDown}},
       kKeyDownArrow},
      {"no auto-repeat: a release in a dead zone posts nothing",
       TouchMode::AlwaysOn,
       0,
       1,
       {{kNavTouchPress, 45}, {kNavTouchRelease, 35}},
       {{kTarget, kKeyDown, kKeyRight, kDown}},
       0},
      {"auto-repeat: the press is a whole stroke, the release nothing",
       TouchMode::AlwaysOn,
       3,
       1,
       {{kNavTouchPress, 45}, {kNavTouchRelease, 45}},
       {{kTarget, kKeyDown, kKeyRight, kDown}, {kTarget, kKeyUp, kKeyRight, kUp}},
       0},
      {"a press in a dead zone", TouchMode::AlwaysOn, 0, 1, {{kNavTouchPress, 16}}, {}, 0},
      {"inactive sides",
       TouchMode::Switched,
       0,
       0,
       {{kNavTouchPress, 10}, {kNavTouchRelease, 10}},
       {},
       0},
      {"centre in always-on mode is Enter",
       TouchMode::AlwaysOn,
       3,
       1,
       {{kNavTouchPress, 255}, {kNavTouchRelease, 255}},
       {{kTarget, kKeyDown, kKeyReturn, kDown}, {kTarget, kKeyUp, kKeyReturn, kUp}},
       0},
      {"centre in a mode above 2 is Enter too",
       static_cast<TouchMode>(7),
       0,
       0,
       {{kNavTouchPress, 255}, {kNavTouchRelease, 255}},
       {{kTarget, kKeyDown, kKeyReturn, kDown}, {kTarget, kKeyUp, kKeyReturn, kUp}},
       0},
      {"centre in switched mode posts nothing",
       TouchMode::Switched,
       0,
       1,
       {{kNavTouchPress, 255}, {kNavTouchRelease, 255}},
       {},
       0},
      {"a centre press keeps the held key",
       TouchMode::AlwaysOn,
       0,
       1,
       {{kNavTouchPress, 30}, {kNavTouchPress, 255}},
       {{kTarget, kKeyDown, kKeyUpArrow, kDown}, {kTarget, kKeyDown, kKeyReturn, kDown}},
       kKeyUpArrow},
      {"any release clears the held key",
       TouchMode::AlwaysOn,
       3,
       1,
       {{kNavTouchPress, 0}, {kNavTouchRelease, 200}},
       {{kTarget, kKeyDown, kKeyLeft, kDown}, {kTarget, kKeyUp, kKeyLeft, kUp}},
       0},
      {"release phases are any non-zero byte",
       TouchMode::AlwaysOn,
       0,
       1,
       {{kNavTouchPress, 72}, {0x80, 72}},
       {{kTarget, kKeyDown, kKeyDownArrow, kDown}, {kTarget, kKeyUp, kKeyDownArrow, kUp}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineState state = StateFor(c.mode, c.repeatTicks, c.touchActive);
    state.tickCount = 7;
    FakeEnginePort port;
    // The clock stands still for the whole case, so no result here depends on the time between
    // touches.
    port.now = 50000;
    for (const Touch& touch : c.touches) {
      HandleTouch(state, port, kTarget, touch.phase, At(touch.position));
    }
    EXPECT_EQ(c.expected, port.posts);
    EXPECT_EQ(c.heldKeyAfter, state.heldKey);
  }
}

// The count starts at 9, and a press must bring it to 0 even if it posts nothing, as on inactive
// sides, in a dead zone or on the centre. A release has to leave the 9 alone.
TEST(HandleTouch, EveryPressRestartsTheTickCountAndReleasesDoNot) {
  struct Case {
    const char* what;
    uint32_t touchActive;
    Touch touch;
    int32_t ticksAfter;
  };
  const Case cases[] = {{"side press", 1, {kNavTouchPress, 10}, 0},
                        {"inactive side press", 0, {kNavTouchPress, 10}, 0},
                        {"dead-zone press", 1, {kNavTouchPress, 17}, 0},
                        {"centre press", 1, {kNavTouchPress, 255}, 0},
                        {"side release", 1, {kNavTouchRelease, 10}, 9},
                        {"centre release", 1, {kNavTouchRelease, 255}, 9}};
  for (const Case& c : cases) {
    EngineState state = StateFor(TouchMode::Switched, 1, c.touchActive);
    state.tickCount = 9;
    FakeEnginePort port;
    port.now = 1000;
    HandleTouch(state, port, kTarget, c.touch.phase, At(c.touch.position));
    EXPECT_EQ(c.ticksAfter, state.tickCount) << c.what;
  }
}

// A centre press toggles touchActive if the clock is below the stored tap time plus 600; otherwise
// its own time is stored as the first of a new pair. With 1000 stored, 1599 toggles and 1600
// doesn't. The sum is compared, not the difference, so 4000 is below 5000 + 600 and toggles too.
// 0xFFFFFF00 plus 600 wraps to 0x158, which is still above 0x10.
TEST(HandleTouch, SwitchedModeDoubleTap) {
  struct Case {
    const char* what;
    // Zero means that no tap is waiting. For this reason a first tap at clock 0 leaves nothing to
    // pair with.
    uint32_t storedTap;
    uint32_t now;
    uint32_t touchActiveAfter;
    uint32_t storedTapAfter;
  };
  const Case cases[] = {
      {"first tap is stored", 0, 1000, 0, 1000},
      {"second tap 500 ms later toggles", 1000, 1500, 1, 0},
      {"second tap exactly 600 ms later starts a new pair", 1000, 1600, 0, 1600},
      {"second tap 599 ms later toggles", 1000, 1599, 1, 0},
      {"stored time later than the clock toggles", 5000, 4000, 1, 0},
      {"a tap at clock 0 is not remembered", 0, 0, 0, 0},
      {"window sum wraps", 0xFFFFFF00, 0x00000010, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineState state = StateFor(TouchMode::Switched, 0, 0);
    state.lastCentreTapTime = c.storedTap;
    FakeEnginePort port;
    port.now = c.now;
    HandleTouch(state, port, kTarget, kNavTouchPress, At(255));
    EXPECT_EQ(c.touchActiveAfter, state.touchActive);
    EXPECT_EQ(c.storedTapAfter, state.lastCentreTapTime);
    // In switched mode the centre posts nothing, whether or not the tap toggles.
    EXPECT_TRUE(port.posts.empty());
  }
}

// A toggle clears the stored time. The tap at 1700 is only 200 ms after the one at 1500, but finds
// 0 and so starts a new pair instead of switching off again. The releases in between change
// neither field.
TEST(HandleTouch, TapsAt1000And1500ToggleAndAThirdAt1700StartsAPair) {
  EngineState state = StateFor(TouchMode::Switched, 0, 0);
  FakeEnginePort port;
  const uint32_t taps[] = {1000, 1500, 1700};
  const uint32_t activeAfter[] = {0, 1, 1};
  const uint32_t storedAfter[] = {1000, 0, 1700};
  for (int i = 0; i < 3; ++i) {
    port.now = taps[i];
    HandleTouch(state, port, kTarget, kNavTouchPress, At(255));
    HandleTouch(state, port, kTarget, kNavTouchRelease, At(255));
    EXPECT_EQ(activeAfter[i], state.touchActive) << "tap at " << taps[i];
    EXPECT_EQ(storedAfter[i], state.lastCentreTapTime) << "tap at " << taps[i];
  }
  // Switched on: the sides now press arrows.
  HandleTouch(state, port, kTarget, kNavTouchPress, At(50));
  const std::vector<Posted> expected = {{kTarget, kKeyDown, kKeyRight, kDown}};
  EXPECT_EQ(expected, port.posts);
}

TEST(HandleTouch, TogglingOffKeepsTheHeldKey) {
  EngineState state = StateFor(TouchMode::Switched, 1, 1);
  state.heldKey = kKeyLeft;
  // 100 ms before the tap below, so that one press is enough to toggle.
  state.lastCentreTapTime = 900;
  FakeEnginePort port;
  port.now = 1000;
  HandleTouch(state, port, kTarget, kNavTouchPress, At(255));
  EXPECT_EQ(0u, state.touchActive);
  EXPECT_EQ(kKeyLeft, state.heldKey);
}

// The gate applies only while a key is held and auto-repeat is on. With 3 ticks and 5000 stored it
// runs through 5300: a press at 5300 is dropped and one at 5301 gets through. A press that passes
// an active gate stores its own time, while one that met no gate leaves 5000 in place. A clock
// below the stored time counts as past the gate.
TEST(HandleTouch, PressGateWhileAKeyIsHeld) {
  struct Case {
    const char* what;
    uint32_t repeatTicks;
    uint32_t heldKey;
    uint32_t now;
    uint32_t position;
    bool posts;
    uint32_t heldKeyAfter;
    uint32_t lastAcceptedAfter;
  };
  // lastAcceptedTime is 5000 in every case; the gate is repeatTicks x 100 ms.
  const Case cases[] = {
      {"within the gate: dropped", 3, kKeyLeft, 5300, 45, false, kKeyLeft, 5000},
      {"dropped in a dead zone keeps the key", 3, kKeyLeft, 5100, 17, false, kKeyLeft, 5000},
      {"past the gate: accepted", 3, kKeyLeft, 5301, 45, true, kKeyRight, 5301},
      {"accepted into a dead zone clears the key", 3, kKeyLeft, 5301, 17, false, 0, 5301},
      {"clock below the last accepted time: accepted", 3, kKeyLeft, 4000, 45, true, kKeyRight,
       4000},
      {"no held key: no gate", 3, 0, 5001, 45, true, kKeyRight, 5000},
      {"no auto-repeat: no gate", 0, kKeyLeft, 5001, 45, true, kKeyRight, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineState state = StateFor(TouchMode::AlwaysOn, c.repeatTicks, 1);
    state.heldKey = c.heldKey;
    state.lastAcceptedTime = 5000;
    FakeEnginePort port;
    port.now = c.now;
    HandleTouch(state, port, kTarget, kNavTouchPress, At(c.position));
    // Checks only whether something was posted, since the number differs: one message without
    // auto-repeat, two with it.
    EXPECT_EQ(c.posts, !port.posts.empty());
    EXPECT_EQ(c.heldKeyAfter, state.heldKey);
    EXPECT_EQ(c.lastAcceptedAfter, state.lastAcceptedTime);
  }
}

TEST(HandleTouch, TheFirstPressAfterAReleaseIsNeverGated) {
  EngineState state = StateFor(TouchMode::AlwaysOn, 3, 1);
  state.lastAcceptedTime = 900;  // the gate runs until 1200
  FakeEnginePort port;
  port.now = 1000;
  HandleTouch(state, port, kTarget, kNavTouchPress, At(10));  // no key held: passes
  port.now = 1100;
  HandleTouch(state, port, kTarget, kNavTouchPress, At(10));  // key held: dropped
  port.now = 1150;
  HandleTouch(state, port, kTarget, kNavTouchRelease, At(10));
  // 1200 is still inside the gate, which includes its end. The press passes only because the
  // release at 1150 cleared the held key.
  port.now = 1200;
  HandleTouch(state, port, kTarget, kNavTouchPress, At(10));  // after a release: passes
  // Two accepted presses of two messages each; the dropped press and the release add none.
  EXPECT_EQ(4u, port.posts.size());
  EXPECT_EQ(900u, state.lastAcceptedTime) << "ungated presses leave the gate alone";
}

}  // namespace
