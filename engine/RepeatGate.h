// The minimum-repeat gate shared by rotation and touch presses.
#pragma once

#include <cstdint>

#include "EngineState.h"

// True when an event at `now` comes no more than `gateMs` after the last
// accepted one (unsigned, the sum wrapping); otherwise it is accepted and
// becomes the last accepted event.
inline bool DropByGate(EngineState& state, uint32_t now, uint32_t gateMs) {
  const uint32_t last = state.lastAcceptedTime;
  if (last <= now && now <= static_cast<uint32_t>(last + gateMs)) {
    return true;
  }
  state.lastAcceptedTime = now;
  return false;
}
