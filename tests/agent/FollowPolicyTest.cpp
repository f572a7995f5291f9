// The foreground follow's policy: when the check polls, how often, and when a
// look tells the agent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FollowPolicy.h"

namespace {

constexpr uint32_t kFast = FollowPolicy::kFastMs;
constexpr uint32_t kSlow = FollowPolicy::kSlowMs;
constexpr uint32_t kNone = FollowPolicy::kNoPoll;
constexpr uint64_t kSpan = FollowPolicy::kFastSpanMs;

// One step at a time: the watcher's look (front and target), the check's
// look (front), the check asking how long to wait between looks, or how long
// until its next look is due.
struct Step {
  enum Kind { Update, Look, Wait, Due } kind;
  uint64_t atMs;
  WindowRef front = 0;
  WindowRef target = 0;
  uint32_t result = 0;  // woken / told as 0 or 1, or the wait
};

Step Upd(uint64_t at, WindowRef front, WindowRef target, bool wakes) {
  return {Step::Update, at, front, target, wakes};
}
Step Look(uint64_t at, WindowRef front, bool tells) { return {Step::Look, at, front, 0, tells}; }
Step Wait(uint64_t at, uint32_t ms) { return {Step::Wait, at, 0, 0, ms}; }
Step Due(uint64_t at, uint32_t ms) { return {Step::Due, at, 0, 0, ms}; }

struct Case {
  const char* name;
  std::vector<Step> steps;
};

const Case kCases[] = {
    {"no check before the watcher's first look", {Wait(0, kNone), Wait(100000, kNone)}},
    {"the hooked window in front: the engine tells, no poll",
     {Upd(1000, 7, 7, false), Wait(1000, kNone), Wait(1000 + kSpan, kNone)}},
    {"a window without a rule in front: fast, then slow while it stays",
     {Upd(1000, 8, 7, true), Wait(1000, kFast), Wait(1000 + kSpan - 1, kFast),
      Wait(1000 + kSpan, kSlow), Look(1000 + kSpan, 8, false), Wait(1000 + kSpan + kSlow, kSlow),
      Look(1000 + 60000, 8, false), Wait(1000 + 60000, kSlow)}},
    {"nothing hooked: polls whatever is in front",
     {Upd(1000, 8, 0, true), Wait(1000, kFast), Wait(1000 + kSpan, kSlow)}},
    {"nothing in front and nothing hooked (the desktop): polls",
     {Upd(1000, 0, 0, true), Wait(1000, kFast), Look(1000 + kSpan, 0, false),
      Wait(1000 + kSpan, kSlow), Look(1000 + kSpan + kSlow, 9, true)}},
    {"nothing in front while a window is hooked: polls",
     {Upd(1000, 7, 7, false), Upd(1500, 0, 7, true), Wait(1500, kFast)}},
    {"a change the check sees is told once and starts the fast span again",
     {Upd(1000, 8, 7, true), Wait(1000 + kSpan + 5000, kSlow), Look(1000 + kSpan + 5000, 9, true),
      Look(1000 + kSpan + 5050, 9, false), Wait(1000 + kSpan + 5050, kFast),
      Wait(1000 + 2 * kSpan + 5000, kSlow)}},
    {"a change the watcher saw first is not told again",
     {Upd(1000, 8, 7, true), Upd(1500, 9, 7, false), Look(1550, 9, false)}},
    {"the watcher's look at a new front starts the fast span again",
     {Upd(1000, 8, 7, true), Wait(1000 + kSpan, kSlow), Upd(1000 + kSpan + 10, 9, 7, false),
      Wait(1000 + kSpan + 10, kFast)}},
    {"the hook reaching the front stops the poll; leaving it wakes the check again",
     {Upd(1000, 8, 7, true), Upd(1200, 7, 7, false), Wait(1200, kNone), Upd(1400, 8, 7, true),
      Wait(1400, kFast)}},
    {"a look stamped before the watcher's latest change is still in the fast span",
     {Upd(1000, 8, 7, true), Upd(5000, 9, 7, false), Wait(4990, kFast)}},
    {"the next look is due an interval after the check's last",
     {Upd(1000, 8, 7, true), Due(1000, kFast), Due(1020, kFast - 20), Due(1050, 0),
      Look(1050, 8, false), Due(1050, kFast), Due(1000 + kSpan + 500, 0),
      Look(1000 + kSpan + 500, 8, false), Due(1000 + kSpan + 540, kSlow - 40)}},
    {"the watcher's look on a tick counts as one of the check's",
     {Upd(1000, 8, 7, true), Look(1000 + kSpan, 8, false), Due(1000 + kSpan + 60, kSlow - 60),
      Upd(1000 + kSpan + 60, 8, 7, false), Due(1000 + kSpan + 100, kSlow - 40),
      Due(1000 + kSpan + 160, 0)}},
    {"a look due within the clock's step is due now",
     {Upd(1000, 8, 7, true), Look(1000 + kSpan, 8, false),
      Due(1000 + kSpan + kSlow - FollowPolicy::kSlackMs - 1, FollowPolicy::kSlackMs + 1),
      Due(1000 + kSpan + kSlow - FollowPolicy::kSlackMs, 0)}},
    {"nothing due while the hooked window is in front",
     {Upd(1000, 7, 7, false), Due(1000, kNone), Due(1000 + kSpan, kNone)}},
};

TEST(FollowPolicy, PollsWhileAnotherWindowIsInFrontFastAfterAChangeAndTellsEachChangeOnce) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FollowPolicy policy;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i) + " at " + std::to_string(s.atMs) + " ms");
      switch (s.kind) {
        case Step::Update:
          EXPECT_EQ(s.result != 0, policy.Update(s.front, s.target, s.atMs));
          break;
        case Step::Look:
          EXPECT_EQ(s.result != 0, policy.Looked(s.front, s.atMs));
          break;
        case Step::Wait:
          EXPECT_EQ(s.result, policy.WaitMs(s.atMs));
          break;
        case Step::Due:
          EXPECT_EQ(s.result, policy.DueInMs(s.atMs));
          break;
      }
    }
  }
}

}  // namespace
