/*
 * Manages a fixed table of windows and the procedures their messages go on to, where a zero window
 * marks a free slot. The hook operations change it while window threads read it without a lock, so
 * readers depend on the order of the stores.
 */
#include "StrandedChains.h"

namespace {

// The procedure stays, for a reader that matched the window just before.
void Clear(EngineState& state, StrandedChain& chain) {
  __atomic_store_n(&chain.window, WindowHandle{0}, __ATOMIC_RELEASE);
  __atomic_sub_fetch(&state.strandedCount, 1u, __ATOMIC_RELEASE);
}

}  // namespace

bool StrandChain(EngineState& state, WindowHandle window, uintptr_t previousWndProc) {
  // Storing zero would leave the slot marked free while still raising the count.
  if (window == 0) {
    return false;
  }
  for (StrandedChain& chain : state.stranded) {
    if (chain.window == 0) {
      chain.previousWndProc = previousWndProc;
      __atomic_store_n(&chain.window, window, __ATOMIC_RELEASE);
      // Until this store, a reader that sees a zero count uses the state's previous procedure,
      // which the unhook clears only later.
      __atomic_add_fetch(&state.strandedCount, 1u, __ATOMIC_RELEASE);
      return true;
    }
  }
  return false;
}

bool FindStrandedChain(const EngineState& state, WindowHandle window, uintptr_t* previousWndProc) {
  // Zero would match a free slot.
  if (window == 0) {
    return false;
  }
  for (const StrandedChain& chain : state.stranded) {
    if (chain.window == window) {
      *previousWndProc = chain.previousWndProc;
      return true;
    }
  }
  return false;
}

void DropStrandedChain(EngineState& state, WindowHandle window) {
  if (window == 0) {
    return;
  }
  for (StrandedChain& chain : state.stranded) {
    if (chain.window == window) {
      Clear(state, chain);
    }
  }
}

void ForgetDeadChains(EngineState& state, EnginePort& port) {
  for (StrandedChain& chain : state.stranded) {
    if (chain.window != 0 && !port.IsWindow(chain.window)) {
      Clear(state, chain);
    }
  }
}
