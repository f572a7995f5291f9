#include "WheelGeometry.h"

#include <cmath>

WheelZone ZoneAt(const WheelShape& shape, int x, int y) {
  long long d2 = 1LL * x * x + 1LL * y * y;
  if (d2 <= 1LL * shape.innerRadius * shape.innerRadius) return WheelZone::Centre;
  if (d2 <= 1LL * shape.outerRadius * shape.outerRadius) return WheelZone::Ring;
  return WheelZone::Outside;
}

int AngleAt(int x, int y) {
  if (x == 0 && y == 0) return 0;
  // Mathematical angle with y pointing up, turned into degrees clockwise
  // from the left side.
  double radians = std::atan2(-static_cast<double>(y), static_cast<double>(x));
  // The top, (0, -10), has a mathematical angle of 90 and gives 180 - 90 = 90.
  int degrees = 180 - static_cast<int>(std::lround(radians * 180.0 / 3.14159265358979323846));
  degrees %= 360;
  if (degrees < 0) degrees += 360;
  return degrees;
}

uint32_t RingPosition(int x, int y) {
  constexpr int kPositions = static_cast<int>(kNavRingPositions);
  // The left side, angle 0, falls on kNavLeftPosition.
  constexpr int kLeftDegrees = static_cast<int>(kNavLeftPosition) * 360 / kPositions;
  int shifted = (AngleAt(x, y) + kLeftDegrees) % 360;
  return static_cast<uint32_t>(shifted * kPositions / 360);
}

void WheelDrag::Start(int x, int y) {
  m_lastAngle = AngleAt(x, y);
  m_pending = 0;
  m_turned = false;
}

int WheelDrag::MoveTo(int x, int y) {
  int angle = AngleAt(x, y);
  int delta = angle - m_lastAngle;
  // Takes the short way across the left side: 350 to 10 is -340, corrected to 20.
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  m_lastAngle = angle;
  m_pending += delta;
  // 22 after integer division; a pending 50 gives 2 steps and keeps 6.
  constexpr int kStep = 360 / kWheelStepsPerTurn;
  int steps = m_pending / kStep;  // rounds towards zero either way
  m_pending -= steps * kStep;
  if (steps != 0) m_turned = true;
  return steps;
}
