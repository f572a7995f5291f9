// The watcher's platform on Win32: window and process queries, the engine's
// hooks in the target programs with their requests.
#pragma once

#include <map>
#include <string>

#include "EngineHolds_win.h"
#include "HelperLink_win.h"
#include "Watcher.h"

// A ModuleRef here is the handle of the first hook set through a process
// handle: the engine's hold on that process. The hook itself lives with the
// process handle it was set through (EngineHolds), and is removed when the
// handle is closed, when the engine is freed, released, or when the program
// does not answer. A 32-bit program is reached the same way through the
// 32-bit helper, which holds its hook.
class Win32WatcherPlatform : public WatcherPlatform {
 public:
  // The 32-bit helper at helperPath, started now and kept running; only a
  // 64-bit agent has one.
  void StartHelper(const std::wstring& helperPath);
  void StopHelper() { m_helper.Stop(); }

  WindowRef ForegroundWindow() override;
  bool IsWindow(WindowRef window) override;
  uint32_t WindowProcessId(WindowRef window) override;
  uint32_t CurrentProcessId() override;
  ProcessRef OpenProcess(uint32_t processId) override;
  void CloseProcess(ProcessRef process) override;
  std::u16string WindowTitle(WindowRef window) override;
  std::u16string ProcessPath(ProcessRef process) override;
  bool ThroughHelper(ProcessRef process) override;

  RemoteStatus Hook(ProcessRef process, std::u16string_view enginePath, bool unhookFirst,
                    const HookParams& params, ModuleRef* module, bool* hooked) override;
  RemoteStatus Unhook(ProcessRef process, ModuleRef module, bool release) override;
  RemoteStatus FreeEngine(ProcessRef process, ModuleRef module) override;

  void SignalEvent(EventRef event) override;
  uint32_t LastError() override;

 private:
  RemoteStatus CallHelper(ProcessRef process, HelperRequest request, HelperAnswer* answer);

  EngineHolds m_holds;
  HelperLink m_helper;
  // The open processes, and whether each is reached through the helper.
  std::map<ProcessRef, bool> m_throughHelper;
};
