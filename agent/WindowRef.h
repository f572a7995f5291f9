// A window of any program as the agent's portable code holds it.
#pragma once

#include <cstdint>

using WindowRef = uintptr_t;  // the window's handle, 0 = none
