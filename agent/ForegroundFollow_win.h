// Between the watcher's ticks: the window in front is looked at again as
// soon as it may have changed. The engine in the hooked window posts
// kForegroundChangedMessage to the agent's window when that window loses the
// activation; while the window in front is not the hooked one (a window
// without a rule, the desktop), a light check polls the front; and the
// platform's foreground event is taken where it is delivered.
#pragma once

#include <windows.h>

#include "Watcher.h"

class ForegroundFollow {
 public:
  static constexpr UINT_PTR kCheckTimer = 23;
  static constexpr UINT kCheckMs = 60;

  // Follows the front on behalf of the agent's window.
  void Start(HWND window);
  void Stop();
  // After the watcher looked at the front: polls while the window in front
  // is not the target, which no engine then tells of a change.
  void Update(WindowRef target);
  // On the check's timer: true when the window in front changed since it
  // was last seen.
  bool Changed();

 private:
  HWND window_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  HWND seen_ = nullptr;
  bool polling_ = false;
};
