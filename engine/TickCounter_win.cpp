/*
 * Counts through the Win32 interlocked call, which takes a LONG pointer.
 */
#include <windows.h>

#include "TickCounter.h"

static_assert(sizeof(LONG) == sizeof(int32_t));

int32_t AdvanceTickCount(volatile int32_t& count) {
  return InterlockedIncrement(reinterpret_cast<volatile LONG*>(&count));
}
