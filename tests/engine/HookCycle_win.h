// One move of the agent to a program's window and away, as the agent makes
// it: the hook set, SetForWindow, UnsetForWindow with the release, the hook
// removed. False when a step failed.
#pragma once

#include <windows.h>

#include <cstdint>

#include "EngineHarness_win.h"
#include "EngineHook_win.h"

inline bool HookCycle(const LocalEngine& engine, HANDLE process, HWND window) {
  EngineHook hook;
  const HookParams params =
      MakeHookParams(window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
  uint64_t previous = 0;
  return hook.Set(engine, process, window) &&
         SendEngineRequest(process, window, kRequestUnset | kRequestSet, &params, &previous) &&
         previous != 0 && ReleaseEngine(process, window, &hook, true);
}
