// The window a translation posts to: given outright, or chosen at the first
// post from the focus (the focused window, or the hooked window when no valid
// window has the focus). A translation that posts nothing then asks nothing:
// the focus query is a round trip to the window server on some platforms.
#pragma once

#include "EnginePort.h"
#include "EngineState.h"

class PostTarget {
 public:
  // A target given outright.
  PostTarget(WindowHandle window) : m_window(window), m_chosen(true) {}  // NOLINT: implicit

  static PostTarget FocusOr(WindowHandle hooked) {
    PostTarget target(hooked);
    target.m_chosen = false;
    return target;
  }

  WindowHandle Get(EnginePort& port) {
    if (!m_chosen) {
      const WindowHandle focus = port.Focus();
      if (port.IsWindow(focus)) {
        m_window = focus;
      }
      m_chosen = true;
    }
    return m_window;
  }

 private:
  WindowHandle m_window;
  bool m_chosen;
};
