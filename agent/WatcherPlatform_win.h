// The watcher's platform on Win32: window and process queries, the engine's
// hooks in the target programs with their requests.
#pragma once

#include <map>
#include <memory>

#include "EngineHook_win.h"
#include "Watcher.h"

// How long the agent waits for a program to answer a request before the
// watcher leaves that program alone. A hook move makes at most two requests.
inline constexpr unsigned long kRemoteCallTimeoutMs = 2000;

// A ModuleRef here is the handle of the first hook set through a process
// handle: the engine's hold on that process. The hook itself lives with the
// process handle it was set through, moves to another thread of the program
// with the window, and is removed when the handle is closed, when the
// engine is freed, released, or when the program does not answer.
class Win32WatcherPlatform : public WatcherPlatform {
 public:
  WindowRef ForegroundWindow() override;
  bool IsWindow(WindowRef window) override;
  uint32_t WindowProcessId(WindowRef window) override;
  uint32_t CurrentProcessId() override;
  ProcessRef OpenProcess(uint32_t processId) override;
  void CloseProcess(ProcessRef process) override;
  std::u16string WindowTitle(WindowRef window) override;
  std::u16string ProcessPath(ProcessRef process) override;

  RemoteStatus Hook(ProcessRef process, std::u16string_view enginePath, bool unhookFirst,
                    const HookParams& params, ModuleRef* module, bool* hooked) override;
  RemoteStatus Unhook(ProcessRef process, ModuleRef module, bool release) override;
  RemoteStatus FreeEngine(ProcessRef process, ModuleRef module) override;

  void SignalEvent(EventRef event) override;
  uint32_t LastError() override;

 private:
  // The engine's hook in one program, and the window its requests go to.
  struct Hold {
    EngineHook hook;
    HWND window = nullptr;
  };

  LocalEngine m_engine;
  std::map<ProcessRef, Hold> m_holds;
};
