// What SetForWindow writes into the engine state before it hooks a window.
#pragma once

#include "EngineState.h"
#include "ItemRecord.h"

// Forgets the touch state and the hooked window; the gate's last accepted
// time carries over.
void ClearHookState(EngineState& state);

// Copies the item's settings: times in hundredths of a second become
// milliseconds (wrapping) and 100 ms timer ticks.
void CopyItemSettings(EngineState& state, const ItemRecord& item);
