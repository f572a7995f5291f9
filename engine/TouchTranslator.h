// Turns touches on the wheel into arrow keys and Enter, and repeats a held
// arrow key from the repeat timer.
#pragma once

#include <cstdint>

#include "EnginePort.h"
#include "EngineState.h"
#include "NavContract.h"
#include "PostTarget.h"

constexpr uint32_t kDoubleTapMs = 600;
constexpr int32_t kFirstRepeatTicks = 10;  // the first repeat waits for more ticks than this

// The arrow key for a place on the side of the wheel, 0 in a dead zone.
uint32_t TouchZone(uint32_t position);

void HandleTouch(EngineState& state, EnginePort& port, PostTarget target, uintptr_t wParam,
                 intptr_t lParam);

// One tick of the repeat timer.
void RepeatTick(EngineState& state, EnginePort& port);
