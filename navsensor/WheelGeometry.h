// The on-screen wheel's geometry: where a point lies on the wheel, which
// touch position that is, and how far a drag around the ring has turned it.
// Coordinates are relative to the wheel's centre, y growing downwards.
#pragma once

#include <cstdint>

#include "NavContract.h"

inline constexpr int kWheelStepsPerTurn = 16;

enum class WheelZone { Outside, Centre, Ring };

struct WheelShape {
  int outerRadius = 60;
  int innerRadius = 22;  // the centre button
};

WheelZone ZoneAt(const WheelShape& shape, int x, int y);

// Angle clockwise from the left side, 0 to 359 degrees.
int AngleAt(int x, int y);

// Touch position of a point on the ring (NavContract.h).
uint32_t RingPosition(int x, int y);

// Follows a finger around the ring and turns its movement into whole steps.
class WheelDrag {
 public:
  void Start(int x, int y);
  // Steps turned since the last call: positive clockwise.
  int MoveTo(int x, int y);
  // True once the finger has turned at least one step since Start.
  bool turned() const { return m_turned; }

 private:
  int m_lastAngle = 0;
  int m_pending = 0;  // degrees not yet turned into a step
  bool m_turned = false;
};
