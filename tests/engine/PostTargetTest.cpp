// The focus is asked for only by a translation that posts, once, and the
// posts go to the focused window or else to the hooked window.
#include <gtest/gtest.h>

#include <vector>

#include "FakeEnginePort.h"
#include "ItemRecord.h"
#include "NavContract.h"
#include "RotationTranslator.h"
#include "TouchTranslator.h"

namespace {

constexpr WindowHandle kHooked = 0x4000;
constexpr WindowHandle kFocused = 0x4010;

// Derives touchActive from the mode: AlwaysOn starts with the side keys on, Switched and AlwaysOff
// with them off. lastAcceptedTime and heldKey stay zero unless a case sets them.
EngineState Hooked(RotationAction rotation, TouchMode touch, uint32_t repeatTicks,
                   uint32_t minRepeatMs) {
  EngineState state{};
  state.hookedWindow = kHooked;
  state.rotationAction = static_cast<uint32_t>(rotation);
  state.touchMode = static_cast<uint32_t>(touch);
  state.touchActive = touch == TouchMode::AlwaysOn ? 1 : 0;
  state.repeatTicks = repeatTicks;
  state.minRepeatMs = minRepeatMs;
  return state;
}

enum class Event { Rotation, Press, Release };

TEST(PostTarget, OnlyATranslationThatPostsAsksForTheFocus) {
  struct Case {
    const char* what;
    EngineState state;
    Event event;
    uintptr_t wParam;
    uint32_t position;
    uint32_t now;
    int posts;
  };
  // With a 100 ms gate and the last event at 1000, an event at 1050 falls inside the gate and must
  // be dropped.
  const EngineState gated = [] {
    EngineState s = Hooked(RotationAction::LineVertical, TouchMode::AlwaysOn, 3, 100);
    s.lastAcceptedTime = 1000;
    return s;
  }();
  // The dropped press starts with a key already held as well as with the clock inside the gate.
  const EngineState held = [&] {
    EngineState s = gated;
    s.heldKey = kKeyLeft;
    return s;
  }();
  // Position 10 is a side, 35 a dead zone and 255 the centre. With repeatTicks 3 a side press
  // posts twice and the release nothing; with repeatTicks 0 the release posts once.
  const Case cases[] = {
      {"a rotation", Hooked(RotationAction::LineVertical, TouchMode::AlwaysOff, 0, 0),
       Event::Rotation, kNavClockwise, 0, 5000, 2},
      {"a rotation the gate drops", gated, Event::Rotation, kNavClockwise, 0, 1050, 0},
      {"a rotation without a direction",
       Hooked(RotationAction::PageVertical, TouchMode::AlwaysOff, 0, 0), Event::Rotation, 0xA00, 0,
       5000, 0},
      {"an unknown rotation action",
       Hooked(static_cast<RotationAction>(9), TouchMode::AlwaysOff, 0, 0), Event::Rotation,
       kNavClockwise, 0, 5000, 0},
      {"a side press", Hooked(RotationAction::Ignore, TouchMode::AlwaysOn, 3, 0), Event::Press, 0,
       10, 5000, 2},
      {"a side press the gate drops", held, Event::Press, 0, 10, 1050, 0},
      {"a press in a dead zone", Hooked(RotationAction::Ignore, TouchMode::AlwaysOn, 3, 0),
       Event::Press, 0, 35, 5000, 0},
      {"a side press with the side keys off",
       Hooked(RotationAction::Ignore, TouchMode::Switched, 3, 0), Event::Press, 0, 10, 5000, 0},
      {"a centre tap in switched mode", Hooked(RotationAction::Ignore, TouchMode::Switched, 3, 0),
       Event::Press, 0, 255, 5000, 0},
      {"a centre press", Hooked(RotationAction::Ignore, TouchMode::AlwaysOn, 3, 0), Event::Press, 0,
       255, 5000, 1},
      {"a release with auto-repeat", Hooked(RotationAction::Ignore, TouchMode::AlwaysOn, 3, 0),
       Event::Release, 1, 10, 5000, 0},
      {"a release without auto-repeat", Hooked(RotationAction::Ignore, TouchMode::AlwaysOn, 0, 0),
       Event::Release, 1, 10, 5000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs each case with a focused window and with none. The state is copied afresh each time,
    // because a handler changes the gate time and the held key, which would alter the second run.
    for (WindowHandle focus : {kFocused, WindowHandle{0}}) {
      EngineState state = c.state;
      FakeEnginePort port;
      port.now = c.now;
      port.focus = focus;
      // Both handles count as windows, so the focus alone decides where the posts go.
      port.windows = {kHooked, kFocused};
      // Building the target is covered by the focusReads check as well: in a case that posts
      // nothing, the count must still be 0 afterwards.
      const PostTarget target = PostTarget::FocusOr(kHooked);
      if (c.event == Event::Rotation) {
        HandleRotation(state, port, target, c.wParam);
      } else {
        // Press and Release share this branch; the wParam of the case, 0 or 1, tells them apart.
        HandleTouch(state, port, target, c.wParam, NavTouchLParam(c.position));
      }
      EXPECT_EQ(c.posts, static_cast<int>(port.posts.size()));
      // Two posts still mean one focus read, so both halves of a pair go to the same window even
      // if the focus moves between them.
      EXPECT_EQ(c.posts != 0 ? 1 : 0, port.focusReads);
      for (const Posted& posted : port.posts) {
        EXPECT_EQ(focus != 0 ? kFocused : kHooked, posted.window);
      }
    }
  }
}

}  // namespace
