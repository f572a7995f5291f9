// A port for the native tests: records posts, reads a settable clock.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "EnginePort.h"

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
  return out << std::hex << "{window 0x" << posted.window << ", message 0x" << posted.message
             << ", wParam 0x" << posted.wParam << ", lParam 0x" << posted.lParam << "}" << std::dec;
}

class FakeEnginePort final : public EnginePort {
 public:
  bool Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    const bool queued = m_failingPosts.count(m_postAttempts++) == 0;
    if (queued) {
      m_posts.push_back({window, message, wParam, lParam});
    }
    return queued;
  }
  uint32_t Clock() override {
    ++m_clockReads;
    return m_now;
  }
  WindowHandle Focus() override {
    ++m_focusReads;
    return m_focus;
  }
  bool IsWindow(WindowHandle window) override { return m_windows.count(window) != 0; }

  uint32_t m_now = 0;
  WindowHandle m_focus = 0;
  std::set<WindowHandle> m_windows;
  std::set<int> m_failingPosts;  // attempt numbers, from 0, whose post fails
  int m_postAttempts = 0;
  int m_clockReads = 0;
  int m_focusReads = 0;
  std::vector<Posted> m_posts;
};
