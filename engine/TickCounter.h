// Advances the repeat timer's tick count atomically and yields the new value.
#pragma once

#include <cstdint>

int32_t AdvanceTickCount(volatile int32_t& count);
