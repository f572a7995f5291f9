// The engine's millisecond clock from a high-resolution counter.
#pragma once

#include <cstdint>

// The counter's value in milliseconds, modulo 2^32; exact for any counter
// value, without a 128-bit product.
inline uint32_t MillisecondsOf(uint64_t counter, uint64_t frequency) {
  if (frequency == 0) {
    return 0;
  }
  const uint64_t seconds = counter / frequency;
  const uint64_t rest = counter % frequency;
  return static_cast<uint32_t>(seconds * 1000u + rest * 1000u / frequency);
}
