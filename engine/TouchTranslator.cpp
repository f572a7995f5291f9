#include "TouchTranslator.h"

#include "ItemRecord.h"
#include "RepeatGate.h"
#include "TickCounter.h"

namespace {

constexpr intptr_t kKeyDownData = 1;
constexpr intptr_t kKeyUpData = static_cast<intptr_t>(kKeyUpBits | 1);

bool IsSwitched(const EngineState& state) {
  return state.touchMode == static_cast<uint32_t>(TouchMode::Switched);
}

// A centre tap in switched mode: the second of two taps less than 600 ms
// apart toggles the side keys.
void CentreTap(EngineState& state, uint32_t now) {
  const uint32_t first = state.lastCentreTapTime;
  if (first == 0) {
    state.lastCentreTapTime = now;
  } else if (first > now || now < static_cast<uint32_t>(first + kDoubleTapMs)) {
    state.lastCentreTapTime = 0;
    state.touchActive = 1 - state.touchActive;
  } else {
    state.lastCentreTapTime = now;
  }
}

void SidePress(EngineState& state, EnginePort& port, PostTarget& target, uint32_t position) {
  if (state.touchActive == 0) {
    return;
  }
  // The gate applies only while a key is held, so a first touch acts at once and further presses
  // wait out the repeat period.
  if (state.heldKey != 0 && state.repeatTicks != 0 &&
      DropByGate(state, port.Clock(), state.repeatTicks * 100)) {
    return;
  }
  const uint32_t key = TouchZone(position);
  state.heldKey = key;
  if (key == 0) {
    return;
  }
  port.Post(target.Get(port), kKeyDown, key, kKeyDownData);
  if (state.repeatTicks != 0) {
    port.Post(target.Get(port), kKeyUp, key, kKeyUpData);
  }
}

void Press(EngineState& state, EnginePort& port, PostTarget& target, uint32_t position) {
  if (position != kNavCentre) {
    SidePress(state, port, target, position);
  } else if (IsSwitched(state)) {
    CentreTap(state, port.Clock());
  } else {
    port.Post(target.Get(port), kKeyDown, kKeyReturn, kKeyDownData);
  }
  // Even a press that the gate dropped restarts the wait before the first repeat.
  state.tickCount = 0;
}

void Release(EngineState& state, EnginePort& port, PostTarget& target, uint32_t position) {
  if (position == kNavCentre) {
    // In switched mode the press sent no Enter, so there is none to release.
    if (!IsSwitched(state)) {
      port.Post(target.Get(port), kKeyUp, kKeyReturn, kKeyUpData);
    }
  } else if (state.touchActive == 1 && state.repeatTicks == 0) {
    // The key of the place where the finger leaves the wheel.
    const uint32_t key = TouchZone(position);
    if (key != 0) {
      port.Post(target.Get(port), kKeyUp, key, kKeyUpData);
    }
  }
  state.heldKey = 0;
}

}  // namespace

uint32_t TouchZone(uint32_t position) {
  if (NavInZone(kNavLeftZone, position)) {
    return kKeyLeft;
  }
  if (NavInZone(kNavTopZone, position)) {
    return kKeyUpArrow;
  }
  if (NavInZone(kNavRightZone, position)) {
    return kKeyRight;
  }
  if (NavInZone(kNavBottomZone, position)) {
    return kKeyDownArrow;
  }
  return 0;
}

void HandleTouch(EngineState& state, EnginePort& port, PostTarget target, uintptr_t wParam,
                 intptr_t lParam) {
  const uint32_t position = NavTouchPosition(lParam);
  if (NavIsTouchPress(wParam)) {
    Press(state, port, target, position);
  } else {
    Release(state, port, target, position);
  }
}

void RepeatTick(EngineState& state, EnginePort& port) {
  const uint32_t key = state.heldKey;
  if (key == 0) {
    return;
  }
  const int32_t ticks = AdvanceTickCount(state.tickCount);
  // With a period of 3, ticks 13, 16 and 19 post, so the first repeat comes after about 1.3
  // seconds.
  if (ticks <= kFirstRepeatTicks || state.repeatTicks == 0 ||
      static_cast<uint32_t>(ticks - kFirstRepeatTicks) % state.repeatTicks != 0) {
    return;
  }
  // Asked again at each repeat, so the keys follow a change of focus.
  WindowHandle target = port.Focus();
  if (!port.IsWindow(target)) {
    if (!port.IsWindow(state.hookedWindow)) {
      return;
    }
    target = state.hookedWindow;
  }
  port.Post(target, kKeyDown, key, kKeyDownData);
  port.Post(target, kKeyUp, key, kKeyUpData);
}
