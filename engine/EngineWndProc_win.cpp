// The replacement window procedure and the repeat timer's callback. Both run
// on the hooked window's thread for every message: no allocation, no lock,
// no wait, no window property.
#include "AgentWindow.h"
#include "Engine_win.h"
#include "RotationTranslator.h"
#include "StrandedChains.h"
#include "TouchTranslator.h"

// The portable core's Win32 numbers (EngineState.h, AgentWindow.h).
static_assert(kKeyDown == WM_KEYDOWN && kKeyUp == WM_KEYUP);
static_assert(kHorizontalScroll == WM_HSCROLL && kVerticalScroll == WM_VSCROLL);
static_assert(kScrollLineUp == SB_LINEUP && kScrollLineUp == SB_LINELEFT);
static_assert(kScrollLineDown == SB_LINEDOWN && kScrollLineDown == SB_LINERIGHT);
static_assert(kScrollPageUp == SB_PAGEUP && kScrollPageUp == SB_PAGELEFT);
static_assert(kScrollPageDown == SB_PAGEDOWN && kScrollPageDown == SB_PAGERIGHT);
static_assert(kScrollEnd == SB_ENDSCROLL);
static_assert(kKeyLeft == VK_LEFT && kKeyUpArrow == VK_UP && kKeyRight == VK_RIGHT &&
              kKeyDownArrow == VK_DOWN && kKeyReturn == VK_RETURN);
static_assert(kKeyUpBits == static_cast<uint32_t>(KF_UP | KF_REPEAT) << 16);
static_assert(kForegroundChangedMessage == WM_APP + 0x54);

EngineState engineState;
Win32EnginePort enginePort;

namespace {

// Counts a message in progress for as long as the procedure runs: an unhook
// meanwhile keeps the library loaded, since the call returns into it.
class InProgress {
 public:
  explicit InProgress(EngineState& state) : m_state(state) {
    __atomic_add_fetch(&m_state.callsInProgress, 1u, __ATOMIC_SEQ_CST);
  }
  ~InProgress() { __atomic_sub_fetch(&m_state.callsInProgress, 1u, __ATOMIC_SEQ_CST); }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;

 private:
  EngineState& m_state;
};

WindowHandle HookedWindow(const EngineState& state) {
  return __atomic_load_n(&state.hookedWindow, __ATOMIC_SEQ_CST);
}

LRESULT PassOn(uintptr_t procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(reinterpret_cast<WNDPROC>(procedure), window, message, wParam, lParam);
}

// The repeat timer runs while a touch holds a key and at no other time.
void FollowHeldKey(EngineState& state, HWND window) {
  if (state.repeatTicks == 0) {
    return;
  }
  if (state.heldKey != 0 && state.timerId == 0) {
    state.timerId = SetTimer(window, kRepeatTimerId, kRepeatTimerPeriodMs, RepeatTimerProc);
    // An unhook that cleared the window meanwhile may have stopped the
    // timer before it was started here.
    if (HookedWindow(state) != FromWindow(window)) {
      KillTimer(window, kRepeatTimerId);
      state.timerId = 0;
    }
  } else if (state.heldKey == 0 && state.timerId != 0) {
    KillTimer(window, kRepeatTimerId);
    state.timerId = 0;
  }
}

// Whether the message tells the hooked window that it lost the activation.
bool LosesActivation(UINT message, WPARAM wParam) {
  return (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) ||
         (message == WM_ACTIVATEAPP && wParam == FALSE);
}

}  // namespace

LRESULT CALLBACK EngineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EngineState& state = engineState;
  const InProgress inProgress(state);
  const WindowHandle handle = FromWindow(window);
  if (handle != HookedWindow(state)) {
    return PassOn(PassOnProcedure(state, handle), window, message, wParam, lParam);
  }
  // The target (the focused window, or the hooked one) is chosen only when a
  // translation posts: the choice reads nothing but the focus and has no
  // effect of its own.
  if (message == kNavTouchMessage && state.touchMode != 0) {
    HandleTouch(state, enginePort, PostTarget::FocusOr(handle), wParam, lParam);
    FollowHeldKey(state, window);
    return 1;
  }
  if (message == kNavRotateMessage && state.rotationAction != 0) {
    HandleRotation(state, enginePort, PostTarget::FocusOr(handle), wParam);
    FollowHeldKey(state, window);
    return 1;
  }
  const LRESULT result = PassOn(state.previousWndProc, window, message, wParam, lParam);
  if (LosesActivation(message, wParam) && state.agentWindow != 0) {
    // Another window comes to the front: the agent moves the hook at once
    // instead of at its next tick. Told only once the message was handled,
    // so that the unhook rarely finds the message still in progress (which
    // keeps the library loaded for good).
    PostMessageW(ToWindow(state.agentWindow), kForegroundChangedMessage, 0, 0);
  }
  return result;
}

void CALLBACK RepeatTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  EngineState& state = engineState;
  const bool hooked = FromWindow(window) == HookedWindow(state);
  if (hooked && state.heldKey != 0) {
    RepeatTick(state, enginePort);
    return;
  }
  // Nothing is held, or the window was unhooked: the timer stops.
  KillTimer(window, id);
  if (hooked) {
    state.timerId = 0;
  }
}
