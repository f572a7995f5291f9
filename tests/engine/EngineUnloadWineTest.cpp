// The agent unhooks and frees the library while the program may be deep in
// a message that went through the engine, such as a modal loop opened from a
// menu command. The library must stay until that call has returned into it.
#include <windows.h>
#include <gtest/gtest.h>

#include "EngineHarness_win.h"

namespace {

constexpr UINT kOpenModalLoop = WM_APP + 9;
constexpr UINT kAgentUnhooks = WM_APP + 10;

EngineLibrary* engine = nullptr;
bool loopDone = false;

// A program window that opens a modal loop; inside it the "agent" unhooks
// the window and frees the library, as it does when the user switches to
// another program.
LRESULT CALLBACK ModalProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kOpenModalLoop: {
      PostMessageW(window, kAgentUnhooks, 0, 0);
      MSG queued;
      while (!loopDone && GetMessageW(&queued, nullptr, 0, 0) > 0) {
        DispatchMessageW(&queued);
      }
      return 42;
    }
    case kAgentUnhooks:
      engine->unsetForWindow();
      FreeLibrary(engine->module);
      engine->module = nullptr;
      loopDone = true;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND CreateModalProgramWindow() {
  return CreateClassWindow(L"TrundleModalProgram", ModalProgramProc, L"program", 100, 100);
}

TEST(EngineUnload, UnhookedAndFreedInsideAModalLoopTheLibraryStaysUntilItReturns) {
  EngineLibrary library;
  engine = &library;
  ASSERT_NE(nullptr, library.setForWindow);
  HWND window = CreateModalProgramWindow();
  const HookParams params =
      MakeHookParams(window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
  ASSERT_NE(0, library.setForWindow(&params));

  // Returns through the engine's procedure after the library was freed.
  EXPECT_EQ(42, SendMessageW(window, kOpenModalLoop, 0, 0));
  EXPECT_TRUE(loopDone);
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ModalProgramProc), GetWindowLongPtrW(window, GWLP_WNDPROC));
  EXPECT_NE(nullptr, GetModuleHandleW(EnginePath().c_str()));
  DestroyWindow(window);
}

TEST(EngineUnload, WithNothingInProgressTheLibraryUnloads) {
  HMODULE module = nullptr;
  {
    EngineLibrary library;
    ASSERT_NE(nullptr, library.setForWindow);
    module = library.module;
    HWND window = CreateRecorder();
    const HookParams params =
        MakeHookParams(window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
    ASSERT_NE(0, library.setForWindow(&params));
    EXPECT_EQ(kRecorderResult, SendMessageW(window, WM_APP + 1, 0, 0));
    EXPECT_NE(0, library.unsetForWindow());
    DestroyWindow(window);
  }
  EXPECT_EQ(nullptr, GetModuleHandleW(EnginePath().c_str())) << module;
}

}  // namespace
