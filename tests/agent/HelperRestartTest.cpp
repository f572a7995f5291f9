// When the agent starts its 32-bit helper again.
#include <gtest/gtest.h>

#include <vector>

#include "HelperRestart.h"

namespace {

struct Event {
  bool started;  // Started, else Ended
  uint64_t atMs;
  uint32_t delayMs;  // what Ended gives
};

}  // namespace

TEST(HelperRestart, AtOnceAfterARunThenDoublingWhileItKeepsEnding) {
  using R = HelperRestart;
  const struct {
    const char* what;
    std::vector<Event> events;
  } cases[] = {
      {"never starts", {{false, 0, 500}, {false, 500, 1000}, {false, 1500, 2000}}},
      {"killed once after a run", {{true, 0, 0}, {false, 5000, 0}}},
      {"killed again soon after its restart",
       {{true, 0, 0},
        {false, 5000, 0},
        {true, 5100, 0},
        {false, 5200, 500},
        {true, 5700, 0},
        {false, 5800, 1000}}},
      {"up for a minute: at once again",
       {{true, 0, 0},
        {false, 100, 0},
        {true, 100, 0},
        {false, 200, 500},
        {true, 700, 0},
        {false, 700 + R::kSteadyMs, 0}}},
      {"the longest delay holds",
       {{false, 0, 500},
        {false, 0, 1000},
        {false, 0, 2000},
        {false, 0, 4000},
        {false, 0, 8000},
        {false, 0, 16000},
        {false, 0, R::kLongestDelayMs},
        {false, 0, R::kLongestDelayMs}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HelperRestart restart;
    for (size_t i = 0; i < c.events.size(); ++i) {
      const Event& e = c.events[i];
      if (e.started) {
        restart.Started(e.atMs);
      } else {
        EXPECT_EQ(e.delayMs, restart.Ended(e.atMs)) << "event " << i;
      }
    }
  }
}
