// The replacement window procedure and the repeat timer's callback. Both run
// on the hooked window's thread for every message: no allocation, no lock,
// no wait, no window property.
#include "Engine_win.h"
#include "RotationTranslator.h"
#include "StrandedChains.h"
#include "TouchTranslator.h"

EngineState engineState;
Win32EnginePort enginePort;

namespace {

// The focused window, or the hooked window when no valid window has the focus.
WindowHandle TargetFor(HWND window) {
  HWND focus = GetFocus();
  return FromWindow(IsWindow(focus) ? focus : window);
}

LRESULT PassOn(uintptr_t procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  __atomic_add_fetch(&engineState.callsInProgress, 1u, __ATOMIC_RELAXED);
  const LRESULT result =
      CallWindowProcW(reinterpret_cast<WNDPROC>(procedure), window, message, wParam, lParam);
  __atomic_sub_fetch(&engineState.callsInProgress, 1u, __ATOMIC_RELAXED);
  return result;
}

}  // namespace

LRESULT CALLBACK EngineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EngineState& state = engineState;
  const WindowHandle handle = FromWindow(window);
  if (handle != __atomic_load_n(&state.hookedWindow, __ATOMIC_ACQUIRE)) {
    return PassOn(PassOnProcedure(state, handle), window, message, wParam, lParam);
  }
  // The target is chosen only for the messages that post: the choice reads
  // nothing but the focus and has no effect of its own.
  if (message == kTouchMessage && state.touchMode != 0) {
    HandleTouch(state, enginePort, TargetFor(window), wParam, lParam);
    return 1;
  }
  if (message == kRotationMessage && state.rotationAction != 0) {
    HandleRotation(state, enginePort, TargetFor(window), wParam);
    return 1;
  }
  return PassOn(state.previousWndProc, window, message, wParam, lParam);
}

void CALLBACK RepeatTimerProc(HWND, UINT, UINT_PTR, DWORD) { RepeatTick(engineState, enginePort); }
