#include <gtest/gtest.h>

#include <cstdint>

#include "MillisecondClock.h"

namespace {

TEST(MillisecondClock, CountsMillisecondsAndWrapsAtThirtyTwoBits) {
  struct Case {
    uint64_t counter;
    uint64_t frequency;
    uint32_t expected;
  };
  constexpr uint64_t k10MHz = 10'000'000;
  const Case cases[] = {
      {0, k10MHz, 0},
      {9'999, k10MHz, 0},  // below one millisecond
      {10'000, k10MHz, 1},
      {12'345'678, k10MHz, 1'234},
      {3'579'545 * 5, 3'579'545, 5'000},  // a frequency that does not divide a second evenly
      // 2^32 ms later the clock reads the same.
      {(uint64_t{1} << 32) * 10'000 + 70'000, k10MHz, 7},
      // A counter whose product with 1000 overflows 64 bits: about 58 years at 10 MHz, in
      // milliseconds 1,844,674,407,370.
      {uint64_t{18'446'744'073'709'551}, k10MHz,
       static_cast<uint32_t>(uint64_t{1'844'674'407'370})},
      {UINT64_MAX, 1'000, static_cast<uint32_t>(UINT64_MAX)},
      {5, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, MillisecondsOf(c.counter, c.frequency))
        << c.counter << " at " << c.frequency;
  }
}

}  // namespace
