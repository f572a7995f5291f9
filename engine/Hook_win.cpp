// SetForWindow and UnsetForWindow, the library's exports that hook and unhook
// a window. The agent's requests run them on the window's own thread
// (EngineRequest_win.cpp).
#include "AgentWindow.h"
#include "Engine_win.h"
#include "HookParams.h"
#include "ItemSettings.h"
#include "StrandedChains.h"
#include "Trace_win.h"

extern "C" LONG_PTR SetForWindow(const HookParams* params);
extern "C" LONG UnsetForWindow();

namespace {

LONG_PTR EngineProcedure() { return reinterpret_cast<LONG_PTR>(&EngineWndProc); }

// Keeps this library in the process for good, for code that will still
// run in it after the unhook.
void PinLibrary() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                          reinterpret_cast<LPCWSTR>(&EngineWndProc), &self)) {
    TRUNDLE_TRACE_FAILURE("GetModuleHandleExW", GetLastError());
  }
}

}  // namespace

// Hooks the block's window; returns its previous procedure, or 0.
extern "C" LONG_PTR SetForWindow(const HookParams* params) {
  EngineState& state = engineState;
  // A window still hooked (its agent ended without unhooking) is unhooked
  // first: chaining the engine onto itself would recurse without end.
  if (state.hookedWindow != 0) {
    UnsetForWindow();
  }
  ClearHookState(state);
  if (params == nullptr) {
    return 0;
  }
  HWND window = ToWindow(HandleValueFromField(params->window));
  const WindowHandle handle = FromWindow(window);
  if (!IsWindow(window)) {
    return 0;
  }
  CopyItemSettings(state, params->item);
  ForgetDeadChains(state, enginePort);
  state.agentWindow = FromWindow(FindWindowW(kAgentWindowClassW, kAgentWindowTitleW));

  uintptr_t previous = 0;
  if (FindStrandedChain(state, handle, &previous)) {
    // Our procedure is still in this window's chain: take it up again there.
    state.previousWndProc = previous;
    __atomic_store_n(&state.hookedWindow, handle, __ATOMIC_RELEASE);
    DropStrandedChain(state, handle);
  } else {
    // A slot stays free so that the unhook can always leave the chain intact.
    if (!HasRoomToStrand(state)) {
      return 0;
    }
    previous = static_cast<uintptr_t>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    state.previousWndProc = previous;
    if (previous == 0) {
      TRUNDLE_TRACE_FAILURE("GetWindowLongPtrW", GetLastError());
      return 0;
    }
    __atomic_store_n(&state.hookedWindow, handle, __ATOMIC_RELEASE);
    SetWindowLongPtrW(window, GWLP_WNDPROC, EngineProcedure());
  }
  // The repeat timer starts with the first touch that holds a key.
  return static_cast<LONG_PTR>(previous);
}

// Unhooks the window; returns what restoring its procedure returned, or 0.
// When the program has subclassed the window above ours, the chain stays as
// it is, the engine passes the window's messages through from now on and
// the library stays loaded. It stays loaded too while EngineWndProc is still
// handling a message (a modal loop below one it passed on): that call
// returns into this library.
extern "C" LONG UnsetForWindow() {
  EngineState& state = engineState;
  HWND window = ToWindow(state.hookedWindow);
  if (state.repeatTicks != 0) {
    KillTimer(window, kRepeatTimerId);
  }
  LONG result = 0;
  if (IsWindow(window) && state.previousWndProc != 0) {
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) == EngineProcedure()) {
      result = static_cast<LONG>(
          SetWindowLongPtrW(window, GWLP_WNDPROC, static_cast<LONG_PTR>(state.previousWndProc)));
    } else {
      StrandChain(state, state.hookedWindow, state.previousWndProc);
      PinLibrary();
    }
  }
  __atomic_store_n(&state.hookedWindow, WindowHandle{0}, __ATOMIC_SEQ_CST);
  if (state.repeatTicks != 0) {
    // A touch handled on the window's thread just before the window was
    // cleared may have started the timer again.
    KillTimer(window, kRepeatTimerId);
  }
  state.timerId = 0;
  state.previousWndProc = 0;
  if (__atomic_load_n(&state.callsInProgress, __ATOMIC_SEQ_CST) != 0) {
    PinLibrary();
  }
  return result;
}
