// A port for the native tests: records posts, reads a settable clock.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "EnginePort.h"

// Two posts are equal when all four fields match, so EXPECT_EQ on vectors of Posted checks content
// and order together.
struct Posted {
  WindowHandle window;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  bool operator==(const Posted& other) const {
    return window == other.window && message == other.message && wParam == other.wParam &&
           lParam == other.lParam;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Posted& posted) {
  // Handles and message numbers print in hex; std::dec then puts the stream back for whatever
  // follows on it.
  return out << std::hex << "{window 0x" << posted.window << ", message 0x" << posted.message
             << ", wParam 0x" << posted.wParam << ", lParam 0x" << posted.lParam << "}" << std::dec;
}

class FakeEnginePort final : public EnginePort {
 public:
  // The attempt number advances on refused posts too, so failingPosts = {0} refuses just the first
  // call. A refused post leaves no entry in posts and shows only in postAttempts.
  bool Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    const bool queued = failingPosts.count(postAttempts++) == 0;
    if (queued) {
      posts.push_back({window, message, wParam, lParam});
    }
    return queued;
  }
  uint32_t Clock() override {
    ++clockReads;
    return now;
  }
  WindowHandle Focus() override {
    ++focusReads;
    return focus;
  }
  // The set starts empty, so a test must add a handle before it counts as a window.
  bool IsWindow(WindowHandle window) override { return windows.count(window) != 0; }

  uint32_t now = 0;
  WindowHandle focus = 0;
  std::set<WindowHandle> windows;
  std::set<int> failingPosts;  // attempt numbers, from 0, whose post fails
  int postAttempts = 0;
  int clockReads = 0;
  int focusReads = 0;
  std::vector<Posted> posts;
};
