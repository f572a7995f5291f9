/*
 * Turns button, movement and timer events into requests and window actions, returned as a
 * WheelReaction for the caller to carry out. A press on the centre touches at once; on the ring
 * the outcome stays open until the finger turns a step, the hold timer fires or the button goes
 * up.
 */
#include "WheelGesture.h"

void WheelGesture::Press(WheelReaction& reaction, uint32_t position) {
  reaction.requests.push_back({NavCommand::Kind::Press, static_cast<int32_t>(position)});
  m_touching = true;
}

void WheelGesture::Release(WheelReaction& reaction) {
  if (m_touching) reaction.requests.push_back({NavCommand::Kind::Release, 0});
  m_touching = false;
}

WheelReaction WheelGesture::ButtonDown(WheelPoint at) {
  WheelReaction reaction;
  const WheelZone zone = ZoneAt(m_shape, at.x, at.y);
  if (zone == WheelZone::Outside) return reaction;
  reaction.capture = WheelReaction::Capture::Take;
  m_held = true;
  m_finger = at;
  m_onRing = zone == WheelZone::Ring;
  if (m_onRing) {
    m_drag.Start(at.x, at.y);
    m_position = RingPosition(at.x, at.y);
    reaction.holdTimer = WheelReaction::HoldTimer::Start;
  } else {
    m_position = kNavCentre;
    Press(reaction, kNavCentre);
  }
  reaction.repaint = true;
  return reaction;
}

WheelReaction WheelGesture::Move(WheelPoint to) {
  WheelReaction reaction;
  if (!m_held) return reaction;
  m_finger = to;
  // The exact centre has no direction, so the last position and angle are kept.
  if (m_onRing && (to.x != 0 || to.y != 0)) {
    m_position = RingPosition(to.x, to.y);
    const int steps = m_drag.MoveTo(to.x, to.y);
    if (steps != 0) {
      reaction.holdTimer = WheelReaction::HoldTimer::Stop;
      // A touch begun by holding ends before the wheel turns.
      Release(reaction);
      reaction.requests.push_back({NavCommand::Kind::Turn, steps});
    }
  }
  reaction.repaint = true;
  return reaction;
}

WheelReaction WheelGesture::Hold() {
  WheelReaction reaction;
  // The timer would otherwise fire again and send a second press.
  reaction.holdTimer = WheelReaction::HoldTimer::Stop;
  if (m_held && !m_drag.turned()) Press(reaction, m_position);
  return reaction;
}

WheelReaction WheelGesture::ButtonUp() {
  WheelReaction reaction;
  if (!m_held) return reaction;
  reaction.holdTimer = WheelReaction::HoldTimer::Stop;
  // No step and no hold yet, so the press is sent now and the release follows at once.
  if (m_onRing && !m_drag.turned() && !m_touching) Press(reaction, m_position);  // a quick tap
  Release(reaction);
  m_held = false;
  reaction.capture = WheelReaction::Capture::LetGo;
  reaction.repaint = true;
  return reaction;
}
