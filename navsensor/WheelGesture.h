// What the on-screen wheel does with the mouse. A drag around the ring turns
// the wheel in whole steps; a press held still on the ring for kWheelHoldMs,
// or a tap there, touches the wheel where the finger is; a press on the
// centre touches the centre at once; letting go releases the touch. A turn
// ends a touch, and a press that has turned never touches.
// The window procedure hands it the mouse and timer messages, with points
// relative to the wheel's centre, and carries out each reaction in order:
// capture, hold timer, requests, capture let go, repaint.
#pragma once

#include <vector>

#include "NavProtocol.h"
#include "WheelGeometry.h"

inline constexpr unsigned kWheelHoldMs = 250;

struct WheelPoint {
  int x = 0;
  int y = 0;
};

struct WheelReaction {
  enum class Capture { Keep, Take, LetGo };
  enum class HoldTimer { Keep, Start, Stop };
  Capture capture = Capture::Keep;
  HoldTimer holdTimer = HoldTimer::Keep;
  std::vector<NavCommand> requests;  // for the sensor, in order
  bool repaint = false;
};

class WheelGesture {
 public:
  WheelReaction ButtonDown(WheelPoint at);
  WheelReaction Move(WheelPoint to);
  // The hold timer has elapsed.
  WheelReaction Hold();
  WheelReaction ButtonUp();

  // The wheel's size on screen; takes effect at the next press.
  void SetShape(const WheelShape& shape) { m_shape = shape; }
  const WheelShape& shape() const { return m_shape; }
  // The button is held on the wheel; the finger is where it is now.
  bool held() const { return m_held; }
  WheelPoint finger() const { return m_finger; }

 private:
  void Press(WheelReaction& reaction, uint32_t position);
  void Release(WheelReaction& reaction);

  WheelShape m_shape;
  WheelDrag m_drag;
  bool m_held = false;
  bool m_onRing = false;    // it went down on the ring, else on the centre
  bool m_touching = false;  // a press was requested and no release since
  uint32_t m_position = 0;  // touch position of the finger
  WheelPoint m_finger;
};
