// The watcher's platform on Win32: window and process queries, the bounded
// cross-process calls into the target, and the sensor adapter.
#pragma once

#include "NavSensor.h"
#include "Watcher.h"

// How long one call into another process may take before the watcher leaves
// that process alone. A hook move makes at most two such calls.
inline constexpr unsigned long kRemoteCallTimeoutMs = 2000;

class Win32WatcherPlatform : public WatcherPlatform {
 public:
  explicit Win32WatcherPlatform(const NavAdapter& nav) : m_nav(nav) {}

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

  bool NavArm(WindowRef window) override;
  bool NavRearm(WindowRef window) override;
  void SignalEvent(EventRef event) override;
  uint32_t LastError() override;

 private:
  const NavAdapter& m_nav;
};
