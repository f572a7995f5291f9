// Windows left subclassed through the engine after their unhook (see
// StrandedChain). Readers run on the window's thread while the hook
// operations run on another, so an entry's procedure is published before its
// window and slots are never moved.
#pragma once

#include "EnginePort.h"
#include "EngineState.h"

// The procedure a message for `window` goes on to when the engine does not
// take it.
inline uintptr_t PassOnProcedure(const EngineState& state, WindowHandle window) {
  if (__atomic_load_n(&state.strandedCount, __ATOMIC_ACQUIRE) != 0) {
    for (const StrandedChain& chain : state.stranded) {
      if (__atomic_load_n(&chain.window, __ATOMIC_ACQUIRE) == window) {
        return chain.previousWndProc;
      }
    }
  }
  return state.previousWndProc;
}

// Records a chain; false when every slot is taken.
bool StrandChain(EngineState& state, WindowHandle window, uintptr_t previousWndProc);

// The previous procedure of the window's chain; false when it has none.
bool FindStrandedChain(const EngineState& state, WindowHandle window, uintptr_t* previousWndProc);

// Removes the window's chain, if it has one.
void DropStrandedChain(EngineState& state, WindowHandle window);

// Drops the chains of windows that no longer exist.
void ForgetDeadChains(EngineState& state, EnginePort& port);

inline bool HasRoomToStrand(const EngineState& state) {
  return state.strandedCount < kMaxStrandedChains;
}
