// The four platform operations the translators use.
#pragma once

#include <cstdint>

#include "EngineState.h"

class EnginePort {
 public:
  // Queues a message without waiting; true when it was queued.
  virtual bool Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // A millisecond clock that wraps modulo 2^32.
  virtual uint32_t Clock() = 0;
  // The calling thread's focused window, or 0.
  virtual WindowHandle Focus() = 0;
  virtual bool IsWindow(WindowHandle window) = 0;

 protected:
  ~EnginePort() = default;
};
