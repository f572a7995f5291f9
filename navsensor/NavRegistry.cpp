#include "NavRegistry.h"

#include "NavContract.h"

uint32_t NavRegistry::Bit(uint32_t mode) {
  if (mode == kNavModeRotation) return 1;
  if (mode == kNavModeTouch) return 2;
  return 0;
}

uint32_t NavRegistry::Open(uintptr_t window, uint32_t /*argument*/) {
  if (window == 0) return 0;
  window_ = window;
  modes_ = 0;
  ++opens_;
  return 1;
}

uint32_t NavRegistry::SetMode(uintptr_t window, uint32_t mode) {
  if (window == 0 || window != window_ || Bit(mode) == 0) return 0;
  modes_ |= Bit(mode);
  return 1;
}

uint32_t NavRegistry::Close(uint32_t mode) {
  modes_ &= ~Bit(mode);
  if (modes_ == 0) window_ = 0;
  return 1;
}

uintptr_t NavRegistry::WindowFor(uint32_t mode) const { return HasMode(mode) ? window_ : 0; }

bool NavRegistry::HasMode(uint32_t mode) const { return window_ != 0 && (modes_ & Bit(mode)) != 0; }
