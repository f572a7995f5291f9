/*
 * Uses the compiler's atomic builtin, so it needs no platform header.
 */
#include "TickCounter.h"

int32_t AdvanceTickCount(volatile int32_t& count) {
  return __atomic_add_fetch(&count, 1, __ATOMIC_SEQ_CST);
}
