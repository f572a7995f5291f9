/*
 * Clears what the last hook left, then loads the item's settings in the engine's own units.
 */
#include "ItemSettings.h"

void ClearHookState(EngineState& state) {
  state.tickCount = 0;
  state.timerId = 0;
  state.lastCentreTapTime = 0;
  state.heldKey = 0;
  state.hookedWindow = 0;
}

void CopyItemSettings(EngineState& state, const ItemRecord& item) {
  state.rotationAction = item.rotationAction;
  state.cwKeyCode = item.cwKeyCode;
  state.cwKeyData = item.cwKeyData;
  state.ccwKeyCode = item.ccwKeyCode;
  state.ccwKeyData = item.ccwKeyData;
  state.minRepeatMs = item.minRepeatTime * 10u;
  state.touchMode = item.touchMode;
  state.touchActive = item.touchMode == static_cast<uint16_t>(TouchMode::AlwaysOn) ? 1 : 0;
  // Whole ticks only: 25 becomes 2, and a value below 10 becomes 0, which turns the repeat off.
  state.repeatTicks = item.autoRepeat / 10u;
}
