// The engine's process-wide state: the hooked window, the settings copied
// from the matched item, and what the translators carry between messages.
// One static instance per loaded library, zero at load.
#pragma once

#include <cstdint>

#include "NavContract.h"

// A window handle as the portable code sees it.
using WindowHandle = uintptr_t;

// Windows whose procedure chain still runs through the engine after they were
// unhooked, because the program had subclassed them again above it. Their
// messages pass straight on to the procedure that was in force before.
struct StrandedChain {
  WindowHandle window;
  uintptr_t previousWndProc;
};
constexpr uint32_t kMaxStrandedChains = 8;

struct EngineState {
  WindowHandle hookedWindow;
  uintptr_t previousWndProc;
  uint32_t rotationAction;
  uint32_t cwKeyCode;
  uint32_t cwKeyData;
  uint32_t ccwKeyCode;
  uint32_t ccwKeyData;
  uint32_t minRepeatMs;
  uint32_t touchMode;
  uint32_t repeatTicks;  // auto-repeat period in 100 ms timer ticks
  uint32_t touchActive;
  uint32_t heldKey;
  volatile int32_t tickCount;  // timer ticks since the last touch press
  uint32_t lastAcceptedTime;   // shared by the rotation and touch gates
  uint32_t lastCentreTapTime;
  uintptr_t timerId;  // the running repeat timer, 0 while none runs
  // Messages that EngineWndProc is passing on right now, on any thread: a
  // modal loop below one keeps it on the stack.
  uint32_t callsInProgress;
  uint32_t strandedCount;
  StrandedChain stranded[kMaxStrandedChains];
  // The agent's window, found at each hook; told when the hooked window
  // loses the activation. 0 when there is none.
  WindowHandle agentWindow;
};

// What the engine posts, as <windows.h> numbers them (checked in
// EngineWndProc_win.cpp); the sensor's messages are in NavContract.h.
constexpr uint32_t kKeyDown = 0x100;
constexpr uint32_t kKeyUp = 0x101;
constexpr uint32_t kHorizontalScroll = 0x114;
constexpr uint32_t kVerticalScroll = 0x115;

constexpr uint32_t kScrollLineUp = 0;  // also line left
constexpr uint32_t kScrollLineDown = 1;
constexpr uint32_t kScrollPageUp = 2;  // also page left
constexpr uint32_t kScrollPageDown = 3;
constexpr uint32_t kScrollEnd = 8;

constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyUpArrow = 0x26;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyDownArrow = 0x28;
constexpr uint32_t kKeyReturn = 0x0D;

constexpr uint32_t kKeyUpBits = 0xC0000000;  // previous state and transition

constexpr uintptr_t kRepeatTimerId = 222222;
constexpr uint32_t kRepeatTimerPeriodMs = 100;
