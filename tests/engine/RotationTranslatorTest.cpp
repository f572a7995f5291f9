/*
 * Checks which messages a rotation event posts and when the repeat gate drops it. StateFor builds
 * a state for one action, the fake port supplies the clock and records the posts, and
 * HandleRotation is called directly with a fixed target. The gate's memory is lastAcceptedTime in
 * the state, which touch presses share, so tests that send several events depend on their order.
 * An event ends a held touch first, then meets the gate, and only after that is its direction
 * looked at.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeEnginePort.h"
#include "ItemRecord.h"
#include "NavContract.h"
#include "RotationTranslator.h"
#include "TouchTranslator.h"

namespace {

constexpr WindowHandle kTarget = 0x1234;

// The two directions get different key codes and data, so a mix-up shows in the posts. The default
// minRepeatMs of 0 turns the gate off.
EngineState StateFor(RotationAction action, uint32_t minRepeatMs = 0) {
  EngineState state{};
  state.rotationAction = static_cast<uint32_t>(action);
  state.minRepeatMs = minRepeatMs;
  state.cwKeyCode = 0x22;
  state.cwKeyData = 0x01510001;
  state.ccwKeyCode = 0x21;
  state.ccwKeyData = 0x01490001;
  return state;
}

TEST(HandleRotation, PostsTheActionsMessages) {
  struct Case {
    RotationAction action;
    uintptr_t wParam;
    std::vector<Posted> expected;
  };
  // A scroll action posts its step and then a second message with wParam 8. A key action posts key
  // down and key up, the latter with bits 30 and 31 added to the key data: 0x01510001 becomes
  // 0xC1510001. In the last rows, 0x1800 holds 8 in the bits that count and turns clockwise,
  // 0xF0F909FF holds 9 and turns the other way, and 0x0A00, 0x0000 and 0x0080 hold neither, so
  // nothing is posted.
  const Case cases[] = {
      {RotationAction::LineVertical,
       kNavClockwise,
       {{kTarget, 0x115, 1, 0}, {kTarget, 0x115, 8, 0}}},
      {RotationAction::LineVertical,
       kNavCounterClockwise,
       {{kTarget, 0x115, 0, 0}, {kTarget, 0x115, 8, 0}}},
      {RotationAction::PageVertical,
       kNavClockwise,
       {{kTarget, 0x115, 3, 0}, {kTarget, 0x115, 8, 0}}},
      {RotationAction::PageVertical,
       kNavCounterClockwise,
       {{kTarget, 0x115, 2, 0}, {kTarget, 0x115, 8, 0}}},
      {RotationAction::LineHorizontal,
       kNavClockwise,
       {{kTarget, 0x114, 1, 0}, {kTarget, 0x114, 8, 0}}},
      {RotationAction::LineHorizontal,
       kNavCounterClockwise,
       {{kTarget, 0x114, 0, 0}, {kTarget, 0x114, 8, 0}}},
      {RotationAction::PageHorizontal,
       kNavClockwise,
       {{kTarget, 0x114, 3, 0}, {kTarget, 0x114, 8, 0}}},
      {RotationAction::PageHorizontal,
       kNavCounterClockwise,
       {{kTarget, 0x114, 2, 0}, {kTarget, 0x114, 8, 0}}},
      {RotationAction::Keypress,
       kNavClockwise,
       {{kTarget, 0x100, 0x22, 0x01510001}, {kTarget, 0x101, 0x22, 0xC1510001}}},
      {RotationAction::Keypress,
       kNavCounterClockwise,
       {{kTarget, 0x100, 0x21, 0x01490001}, {kTarget, 0x101, 0x21, 0xC1490001}}},
      {static_cast<RotationAction>(6), kNavClockwise, {}},
      {static_cast<RotationAction>(0xFFFFFFFF), kNavCounterClockwise, {}},
      // Only bits 8 to 11 count.
      {RotationAction::LineVertical, 0x1800, {{kTarget, 0x115, 1, 0}, {kTarget, 0x115, 8, 0}}},
      {RotationAction::LineVertical, 0xF0F909FF, {{kTarget, 0x115, 0, 0}, {kTarget, 0x115, 8, 0}}},
      {RotationAction::LineVertical, 0x0A00, {}},
      {RotationAction::Keypress, 0x0000, {}},
      {RotationAction::PageVertical, 0x0080, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << static_cast<uint32_t>(c.action) << " wParam 0x"
                                    << std::hex << c.wParam);
    EngineState state = StateFor(c.action);
    FakeEnginePort port;
    HandleRotation(state, port, kTarget, c.wParam);
    EXPECT_EQ(c.expected, port.posts);
    EXPECT_EQ(0, port.clockReads) << "no gate, no clock";
  }
}

// Key code 0 is not taken to mean "no key": both posts are still made, and the key-up lParam is
// just the two top bits.
TEST(HandleRotation, KeypressWithKeyZeroStillPosts) {
  EngineState state = StateFor(RotationAction::Keypress);
  state.cwKeyCode = 0;
  state.cwKeyData = 0;
  FakeEnginePort port;
  HandleRotation(state, port, kTarget, kNavClockwise);
  const std::vector<Posted> expected = {{kTarget, 0x100, 0, 0}, {kTarget, 0x101, 0, 0xC0000000}};
  EXPECT_EQ(expected, port.posts);
}

TEST(HandleRotation, TheSecondPostFollowsOnlyAQueuedFirst) {
  // These actions cover both scroll directions and the key stroke, so the rule is checked for each
  // kind of pair.
  for (RotationAction action :
       {RotationAction::LineVertical, RotationAction::Keypress, RotationAction::PageHorizontal}) {
    EngineState state = StateFor(action, 100);
    FakeEnginePort port;
    port.now = 9000;
    // Only the first attempt is refused. A second attempt would succeed and appear in posts, so an
    // empty list and one attempt show that it was not made.
    port.failingPosts = {0};
    HandleRotation(state, port, kTarget, kNavClockwise);
    EXPECT_EQ(1, port.postAttempts) << static_cast<uint32_t>(action);
    EXPECT_TRUE(port.posts.empty());
    EXPECT_EQ(9000u, state.lastAcceptedTime) << "the gate accepted the event before posting";
  }
}

TEST(HandleRotation, RepeatGate) {
  struct Case {
    const char* what;
    uint32_t minRepeatMs;
    uint32_t lastAccepted;
    uint32_t now;
    bool posts;
    uint32_t lastAcceptedAfter;
  };
  // An event is dropped when its time is neither below the last accepted time nor above that time
  // plus the gate, both ends included. With 5000 and 100, times 5000 to 5100 are dropped and 5101
  // passes. A clock below the last time passes at once, as 3000 does after 7000. Since
  // lastAcceptedTime starts at 0, the first 100 ms of the clock are dropped as well. In the
  // wrapping rows the upper limit is 0x68: 0xFFFFFFF0 lies above it, and 0x50 lies below the last
  // time, so both pass.
  const Case cases[] = {
      {"50 ms after", 100, 5000, 5050, false, 5000},
      {"exactly the gate after", 100, 5000, 5100, false, 5000},
      {"just past the gate", 100, 5000, 5101, true, 5101},
      {"same instant", 100, 5000, 5000, false, 5000},
      {"clock below the last accepted time", 100, 7000, 3000, true, 3000},
      {"first event after load, clock within the gate", 100, 0, 100, false, 0},
      {"first event after load, clock past the gate", 100, 0, 101, true, 101},
      {"first event after load, clock 0", 100, 0, 0, false, 0},
      // The sum wraps to 0x68, so an event 80 ms later is not within it.
      {"gate sum wraps", 200, 0xFFFFFFA0, 0xFFFFFFF0, true, 0xFFFFFFF0},
      {"gate sum wraps: clock wrapped past", 200, 0xFFFFFFA0, 0x00000050, true, 0x50},
      {"no gate", 0, 5000, 5001, true, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineState state = StateFor(RotationAction::LineVertical, c.minRepeatMs);
    state.lastAcceptedTime = c.lastAccepted;
    FakeEnginePort port;
    port.now = c.now;
    HandleRotation(state, port, kTarget, kNavClockwise);
    EXPECT_EQ(c.posts ? 2u : 0u, port.posts.size());
    EXPECT_EQ(c.lastAcceptedAfter, state.lastAcceptedTime);
    // Without a gate the clock is not read and lastAcceptedTime keeps its old value, which is why
    // the last row still expects 5000.
    EXPECT_EQ(c.minRepeatMs != 0 ? 1 : 0, port.clockReads);
  }
}

TEST(HandleRotation, ASteadyStreamPassesOnceEveryGate) {
  // Events every 30 ms under a 100 ms gate: every fourth one is 120 ms after
  // the last accepted one.
  EngineState state = StateFor(RotationAction::LineVertical, 100);
  state.lastAcceptedTime = 1000;
  FakeEnginePort port;
  std::vector<uint32_t> accepted;
  // Dropped events must not move lastAcceptedTime. If they did, every event would come 30 ms after
  // the one before and none would pass. Here 1030, 1060 and 1090 are dropped, 1120 is above 1100
  // and passes, and the next limit is 1220.
  for (uint32_t now = 1030; now <= 1480; now += 30) {
    port.now = now;
    const size_t before = port.posts.size();
    HandleRotation(state, port, kTarget, kNavClockwise);
    if (port.posts.size() != before) {
      accepted.push_back(now);
    }
  }
  EXPECT_EQ((std::vector<uint32_t>{1120, 1240, 1360, 1480}), accepted);
}

// The gate is applied before the direction is read, so an event that posts nothing still counts as
// accepted.
TEST(HandleRotation, AnEventWithoutDirectionStillMovesTheGate) {
  EngineState state = StateFor(RotationAction::LineVertical, 100);
  state.lastAcceptedTime = 1000;
  FakeEnginePort port;
  port.now = 2000;
  HandleRotation(state, port, kTarget, 0x0A00);
  EXPECT_TRUE(port.posts.empty());
  EXPECT_EQ(2000u, state.lastAcceptedTime);
  // Measured from 1000 this event would pass, as 2050 is above 1100. It is dropped because the
  // limit has moved to 2100.
  port.now = 2050;
  HandleRotation(state, port, kTarget, kNavClockwise);
  EXPECT_TRUE(port.posts.empty()) << "dropped: 50 ms after the directionless event";
}

TEST(HandleRotation, EveryEventEndsAHeldTouch) {
  struct Case {
    const char* what;
    uint32_t now;
    uintptr_t wParam;
  };
  // One event passes the gate, one at 5010 falls inside it, and one passes but has no direction.
  // The held key must be cleared in all three, so clearing cannot wait for the gate or the
  // direction check.
  const Case cases[] = {{"accepted", 6000, kNavClockwise},
                        {"dropped", 5010, kNavClockwise},
                        {"no direction", 6000, 0x0300}};
  for (const Case& c : cases) {
    EngineState state = StateFor(RotationAction::LineVertical, 100);
    state.lastAcceptedTime = 5000;
    state.heldKey = kKeyLeft;
    FakeEnginePort port;
    port.now = c.now;
    HandleRotation(state, port, kTarget, c.wParam);
    EXPECT_EQ(0u, state.heldKey) << c.what;
  }
}

TEST(HandleRotation, SharesTheGateWithTouchPresses) {
  // A touch press accepted by its gate 50 ms before a rotation event makes
  // the rotation event be dropped under a 100 ms gate.
  EngineState state = StateFor(RotationAction::LineVertical, 100);
  state.touchMode = static_cast<uint32_t>(TouchMode::AlwaysOn);
  state.touchActive = 1;
  state.repeatTicks = 1;
  // The press finds a key already held, and at 5000 it is well past the limit of 1100, so it is
  // accepted and moves the gate.
  state.heldKey = kKeyLeft;
  state.lastAcceptedTime = 1000;
  FakeEnginePort port;
  port.now = 5000;
  HandleTouch(state, port, kTarget, kNavTouchPress, NavTouchLParam(10));
  // An assertion that stops the test, because the times below make sense only if the press set the
  // gate to 5000.
  ASSERT_EQ(5000u, state.lastAcceptedTime);
  // The press made posts of its own, which would hide whether the rotation at 5050 was dropped.
  port.posts.clear();
  port.now = 5050;
  HandleRotation(state, port, kTarget, kNavClockwise);
  EXPECT_TRUE(port.posts.empty());
  // The dropped rotation left the gate at 5000, so the limit is still 5100 and 5101 is the first
  // millisecond that passes.
  port.now = 5101;
  HandleRotation(state, port, kTarget, kNavClockwise);
  EXPECT_EQ(2u, port.posts.size());
}

}  // namespace
