#include "WheelGesture.h"

void WheelGesture::Press(WheelReaction& reaction, uint32_t position) {
  reaction.requests.push_back({NavCommand::Kind::Press, static_cast<int32_t>(position)});
  touching_ = true;
}

void WheelGesture::Release(WheelReaction& reaction) {
  if (touching_) reaction.requests.push_back({NavCommand::Kind::Release, 0});
  touching_ = false;
}

WheelReaction WheelGesture::ButtonDown(WheelPoint at) {
  WheelReaction reaction;
  const WheelZone zone = ZoneAt(shape_, at.x, at.y);
  if (zone == WheelZone::Outside) return reaction;
  reaction.capture = WheelReaction::Capture::Take;
  held_ = true;
  finger_ = at;
  onRing_ = zone == WheelZone::Ring;
  if (onRing_) {
    drag_.Start(at.x, at.y);
    position_ = RingPosition(at.x, at.y);
    reaction.holdTimer = WheelReaction::HoldTimer::Start;
  } else {
    position_ = kNavCentre;
    Press(reaction, kNavCentre);
  }
  reaction.repaint = true;
  return reaction;
}

WheelReaction WheelGesture::Move(WheelPoint to) {
  WheelReaction reaction;
  if (!held_) return reaction;
  finger_ = to;
  if (onRing_ && (to.x != 0 || to.y != 0)) {
    position_ = RingPosition(to.x, to.y);
    const int steps = drag_.MoveTo(to.x, to.y);
    if (steps != 0) {
      reaction.holdTimer = WheelReaction::HoldTimer::Stop;
      Release(reaction);
      reaction.requests.push_back({NavCommand::Kind::Turn, steps});
    }
  }
  reaction.repaint = true;
  return reaction;
}

WheelReaction WheelGesture::Hold() {
  WheelReaction reaction;
  reaction.holdTimer = WheelReaction::HoldTimer::Stop;
  if (held_ && !drag_.turned()) Press(reaction, position_);
  return reaction;
}

WheelReaction WheelGesture::ButtonUp() {
  WheelReaction reaction;
  if (!held_) return reaction;
  reaction.holdTimer = WheelReaction::HoldTimer::Stop;
  if (onRing_ && !drag_.turned() && !touching_) Press(reaction, position_);  // a quick tap
  Release(reaction);
  held_ = false;
  reaction.capture = WheelReaction::Capture::LetGo;
  reaction.repaint = true;
  return reaction;
}
