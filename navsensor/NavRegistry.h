// What the stand-in sensor remembers: the registered window and its modes.
// Window handles are carried as plain numbers so that the rules build and
// are tested without the platform.
#pragma once

#include <cstdint>

class NavRegistry {
 public:
  // HTCNavOpen: registers the window (its modes start cleared). 1 on
  // success, 0 for a null window.
  uint32_t Open(uintptr_t window, uint32_t argument);
  // HTCNavSetMode: 1 when window is the registered one and mode is 4 or 5.
  uint32_t SetMode(uintptr_t window, uint32_t mode);
  // HTCNavClose: clears the mode; with no mode left the window is forgotten.
  uint32_t Close(uint32_t mode);

  // The window that should get a message of that mode now, or 0.
  uintptr_t WindowFor(uint32_t mode) const;

  uintptr_t window() const { return m_window; }
  bool HasMode(uint32_t mode) const;
  uint32_t opens() const { return m_opens; }

 private:
  static uint32_t Bit(uint32_t mode);
  uintptr_t m_window = 0;
  uint32_t m_modes = 0;  // bit 0: mode 4, bit 1: mode 5
  uint32_t m_opens = 0;  // successful HTCNavOpen calls
};
