// What the watcher tells an observer about its decisions, for the agent's
// status block and decision log. The watcher works the same without one.
#pragma once

#include <cstdint>
#include <string_view>

#include "Configuration.h"
#include "RemoteStatus.h"
#include "WindowRef.h"

// The step of a tick that failed. A hook is one call into the process: its
// step is LoadEngine when it was to load the engine and no module came of
// it, SetForWindow otherwise.
enum class WatchStep : uint32_t {
  None,
  OpenProcess,
  LoadEngine,
  SetForWindow,
  UnsetForWindow,
  FreeEngine
};

enum class WatchOutcome : uint32_t {
  Hooked,     // the window is hooked and the sensor armed for it
  NotHooked,  // excluded, no item, or its item asks for nothing
  Failed,     // a step failed; the next tick (or the next window) tries again
  NotOpened,  // its process could not be opened
};

struct WatchDecision {
  WindowRef window = 0;
  uint32_t processId = 0;
  std::u16string_view processPath;
  std::u16string_view title;
  const WindowMatch* match = nullptr;  // null when the process was not opened
  WatchOutcome outcome = WatchOutcome::NotHooked;
  WatchStep failedStep = WatchStep::None;
  // How the failed step ended, as the cross-process layer answered it (its
  // own step and the error code); a called function that reported failure
  // is Failed at step Call. OpenProcess is Failed at no remote step.
  RemoteStatus status;
  bool armed = false;  // the sensor took the window (Hooked only)
  // A 32-bit program, reached through the 32-bit helper.
  bool throughHelper = false;
};

class WatcherReport {
 public:
  virtual ~WatcherReport() = default;
  // A window that came to the front was examined.
  virtual void Decided(const WatchDecision& decision) = 0;
  // The hook was taken off window (status of the call that made the unhook;
  // done when the window was gone and nothing was called).
  virtual void Unhooked(WindowRef window, const RemoteStatus& status) = 0;
  // The hooked window in front has a new title (seen on a tick).
  virtual void TitleChanged(WindowRef window, std::u16string_view title) = 0;
};
