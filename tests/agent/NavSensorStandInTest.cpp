// The stand-in sensor's portable rules: requests, registration and modes,
// and the on-screen wheel's geometry.
#include <gtest/gtest.h>

#include "NavProtocol.h"
#include "NavRegistry.h"
#include "WheelGeometry.h"

TEST(NavProtocol, ParsesRequestsAndRejectsTheRest) {
  using K = NavCommand::Kind;
  struct Case {
    const char* text;
    bool ok;
    K kind;
    int value;
  };
  const Case cases[] = {
      {"turn 3", true, K::Turn, 3},     {"turn -2", true, K::Turn, -2},
      {"turn +1\n", true, K::Turn, 1},  {"press 255", true, K::Press, 255},
      {"press 0", true, K::Press, 0},   {"release", true, K::Release, 0},
      {"status", true, K::Status, 0},   {"  status  ", true, K::Status, 0},
      {"turn", false, K::Turn, 0},      {"turn 1001", false, K::Turn, 0},
      {"turn 3x", false, K::Turn, 0},   {"press 256", false, K::Press, 0},
      {"press -1", false, K::Press, 0}, {"release 3", false, K::Release, 0},
      {"turn 1 2", false, K::Turn, 0},  {"spin 3", false, K::Turn, 0},
      {"", false, K::Turn, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<NavCommand> command = ParseNavCommand(c.text);
    ASSERT_EQ(c.ok, command.has_value());
    if (!c.ok) continue;
    EXPECT_EQ(c.kind, command->kind);
    EXPECT_EQ(c.value, command->value);
    EXPECT_EQ(command->kind, ParseNavCommand(FormatNavCommand(*command))->kind);
  }
}

TEST(NavRegistry, ModesFollowTheAgentsSequences) {
  NavRegistry r;
  EXPECT_EQ(1u, r.Close(5));  // closing before anything was opened
  EXPECT_EQ(0u, r.SetMode(0x10, 4));
  EXPECT_EQ(0u, r.Open(0, 1));
  // Arm: close 5, close 4, open, mode 4, mode 5.
  r.Close(5);
  r.Close(4);
  EXPECT_EQ(1u, r.Open(0x10, 1));
  EXPECT_EQ(0u, r.WindowFor(kNavModeRotation));
  EXPECT_EQ(1u, r.SetMode(0x10, 4));
  EXPECT_EQ(1u, r.SetMode(0x10, 5));
  EXPECT_EQ(0x10u, r.WindowFor(kNavModeRotation));
  EXPECT_EQ(0x10u, r.WindowFor(kNavModeTouch));
  EXPECT_EQ(0u, r.SetMode(0x11, 4));  // not the registered window
  EXPECT_EQ(0u, r.SetMode(0x10, 6));
  // Rearm: rotation only.
  r.Close(5);
  EXPECT_EQ(0u, r.WindowFor(kNavModeTouch));
  EXPECT_EQ(0x10u, r.WindowFor(kNavModeRotation));
  r.Close(4);
  EXPECT_EQ(0u, r.window());
  r.Open(0x20, 1);
  r.SetMode(0x20, 4);
  EXPECT_EQ(0x20u, r.WindowFor(kNavModeRotation));
  EXPECT_EQ(0u, r.WindowFor(kNavModeTouch));
  EXPECT_EQ(2u, r.opens());
}

TEST(WheelGeometry, ZonesAndPositions) {
  WheelShape shape{60, 22};
  EXPECT_EQ(WheelZone::Centre, ZoneAt(shape, 5, -5));
  EXPECT_EQ(WheelZone::Ring, ZoneAt(shape, 40, 0));
  EXPECT_EQ(WheelZone::Outside, ZoneAt(shape, 50, 50));
  struct Case {
    int x, y;
    int angle;
    uint32_t position;
  };
  // Left, top, right and bottom fall inside the engine's arrow zones
  // (0-15, 20-32, 40-52, 58-72).
  for (Case c :
       {Case{-40, 0, 0, 8}, Case{0, -40, 90, 28}, Case{40, 0, 180, 48}, Case{0, 40, 270, 68}}) {
    EXPECT_EQ(c.angle, AngleAt(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(c.position, RingPosition(c.x, c.y)) << c.x << "," << c.y;
  }
}

TEST(WheelGeometry, DragTurnsInWholeStepsEitherWay) {
  WheelDrag drag;
  drag.Start(-40, 0);                  // left
  EXPECT_EQ(0, drag.MoveTo(-40, -5));  // a few degrees: no step yet
  EXPECT_FALSE(drag.turned());
  EXPECT_EQ(kWheelStepsPerTurn / 4, drag.MoveTo(0, -40));  // a quarter turn clockwise
  EXPECT_TRUE(drag.turned());
  EXPECT_EQ(kWheelStepsPerTurn / 4, drag.MoveTo(40, 0));
  int back = drag.MoveTo(0, -40);  // and back counter-clockwise
  EXPECT_EQ(-kWheelStepsPerTurn / 2, back + drag.MoveTo(-40, 0));
  // Across the left side, where the angle wraps from 359 to 0.
  drag.Start(-40, 3);
  EXPECT_EQ(1, drag.MoveTo(-40, -30));
}
