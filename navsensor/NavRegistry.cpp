/*
 * Keeps one window and a bit for each of its two modes; opening replaces the window and clears the
 * bits, and a mode must be set before WindowFor gives the window out.
 */
#include "NavRegistry.h"

#include "NavContract.h"

uint32_t NavRegistry::Bit(uint32_t mode) {
  if (mode == kNavModeRotation) return 1;
  if (mode == kNavModeTouch) return 2;
  return 0;
}

uint32_t NavRegistry::Open(uintptr_t window, uint32_t /*argument*/) {
  if (window == 0) return 0;
  m_window = window;
  m_modes = 0;
  ++m_opens;
  return 1;
}

uint32_t NavRegistry::SetMode(uintptr_t window, uint32_t mode) {
  if (window == 0 || window != m_window || Bit(mode) == 0) return 0;
  m_modes |= Bit(mode);
  return 1;
}

uint32_t NavRegistry::Close(uint32_t mode) {
  // An unknown mode has bit 0, so nothing is cleared.
  m_modes &= ~Bit(mode);
  if (m_modes == 0) m_window = 0;
  return 1;
}

uintptr_t NavRegistry::WindowFor(uint32_t mode) const { return HasMode(mode) ? m_window : 0; }

bool NavRegistry::HasMode(uint32_t mode) const {
  return m_window != 0 && (m_modes & Bit(mode)) != 0;
}
