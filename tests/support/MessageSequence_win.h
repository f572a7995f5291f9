// Compares the messages a window received with the expected ones, in order:
// window, message, wParam and lParam always; sent or posted where the
// expected entry says; an expected entry with kOptional may be missing.
// A mismatch is reported at the caller's line with both sequences.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "MessageRecord_win.h"

inline bool Matches(const SeenMessage& expected, const SeenMessage& actual) {
  const uint32_t arrival = expected.flags & (kSent | kPosted);
  return expected.window == actual.window && expected.message == actual.message &&
         expected.wParam == actual.wParam && expected.lParam == actual.lParam &&
         (arrival == 0 || (actual.flags & arrival) != 0);
}

inline void ExpectSequence(const std::vector<SeenMessage>& expected,
                           const std::vector<SeenMessage>& actual, const char* file, int line) {
  size_t e = 0, a = 0;
  std::string problem;
  while (e < expected.size() && problem.empty()) {
    if (a < actual.size() && Matches(expected[e], actual[a])) {
      ++e;
      ++a;
    } else if ((expected[e].flags & kOptional) != 0) {
      ++e;
    } else {
      problem = "at expected " + std::to_string(e) + " " + Describe(expected[e]) + ": " +
                (a < actual.size() ? "got " + Describe(actual[a]) : std::string("nothing more"));
    }
  }
  if (problem.empty() && a < actual.size()) {
    problem = "unexpected " + Describe(actual[a]);
  }
  if (!problem.empty()) {
    ADD_FAILURE_AT(file, line) << "message sequence differs " << problem
                               << "\n  expected: " << Describe(expected)
                               << "\n    actual: " << Describe(actual);
  }
}

#define EXPECT_SEQUENCE(expected, actual) ExpectSequence((expected), (actual), __FILE__, __LINE__)
