/*
 * Pins down which window procedure a window's messages are passed on to. StrandChain pairs a
 * window with a procedure in a slot of EngineState, PassOnProcedure and FindStrandedChain look
 * that pair up, and DropStrandedChain or ForgetDeadChains gives the slot back. A window without a
 * slot falls back to previousWndProc. Each test starts from its own zeroed state.
 */
#include <gtest/gtest.h>

#include "FakeEnginePort.h"
#include "StrandedChains.h"

namespace {

TEST(StrandedChains, MessagesOfAStrandedWindowGoToItsOwnPreviousProcedure) {
  EngineState state{};
  state.previousWndProc = 0xB0;  // the window hooked now
  EXPECT_EQ(0xB0u, PassOnProcedure(state, 0xA));
  ASSERT_TRUE(StrandChain(state, 0xA, 0xA0));
  ASSERT_TRUE(StrandChain(state, 0xC, 0xC0));
  EXPECT_EQ(0xA0u, PassOnProcedure(state, 0xA));
  EXPECT_EQ(0xC0u, PassOnProcedure(state, 0xC));
  EXPECT_EQ(0xB0u, PassOnProcedure(state, 0xB));

  uintptr_t previous = 0;
  EXPECT_TRUE(FindStrandedChain(state, 0xC, &previous));
  EXPECT_EQ(0xC0u, previous);
  EXPECT_FALSE(FindStrandedChain(state, 0xB, &previous));
  DropStrandedChain(state, 0xC);
  EXPECT_FALSE(FindStrandedChain(state, 0xC, &previous));
  EXPECT_EQ(0xA0u, PassOnProcedure(state, 0xA)) << "other slots do not move";
  EXPECT_EQ(1u, state.strandedCount);
}

TEST(StrandedChains, DeadWindowsFreeTheirSlots) {
  EngineState state{};
  // Handles start at 1 because 0 is refused as a window. The factor 0x10 gives each window its own
  // procedure, so window 8 gets 0x80.
  for (WindowHandle window = 1; window <= kMaxStrandedChains; ++window) {
    ASSERT_TRUE(StrandChain(state, window, window * 0x10));
  }
  EXPECT_FALSE(HasRoomToStrand(state));
  EXPECT_FALSE(StrandChain(state, 99, 0x990));
  FakeEnginePort port;
  port.windows = {1, 2, 4, 5, 6, 7, 8};  // 3 is gone
  ForgetDeadChains(state, port);
  EXPECT_TRUE(HasRoomToStrand(state));
  EXPECT_TRUE(StrandChain(state, 99, 0x990));
  // 99 now holds the freed slot, and window 8 must still find its own 0x80.
  EXPECT_EQ(0x990u, PassOnProcedure(state, 99));
  EXPECT_EQ(0x80u, PassOnProcedure(state, 8));
}

TEST(StrandedChains, NoWindowIsNeverStranded) {
  EngineState state{};
  uintptr_t previous = 0;
  EXPECT_FALSE(StrandChain(state, 0, 0x10));
  EXPECT_FALSE(FindStrandedChain(state, 0, &previous));
  EXPECT_EQ(0u, state.strandedCount);
}

}  // namespace
