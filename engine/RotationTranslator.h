// Turns a rotation message into a scroll step or a key stroke.
#pragma once

#include <cstdint>

#include "EnginePort.h"
#include "EngineState.h"
#include "PostTarget.h"

void HandleRotation(EngineState& state, EnginePort& port, PostTarget target, uintptr_t wParam);
