// The foreground watcher: every tick it looks at the window in front, picks
// its item and moves the engine's hook there. The decisions live here; the
// platform (window queries, process handles, the requests to the engine in
// other programs) is reached through WatcherPlatform, the sensor through
// NavSensor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Configuration.h"
#include "FileAccess.h"
#include "HookParams.h"
#include "NavSensor.h"
#include "RemoteStatus.h"
#include "WatcherReport.h"

using ProcessRef = uintptr_t;  // an open process handle, 0 = none
using ModuleRef = uint64_t;    // the engine's hold on its process, 0 = none
using EventRef = uintptr_t;

class WatcherPlatform {
 public:
  virtual ~WatcherPlatform() = default;
  virtual WindowRef ForegroundWindow() = 0;
  virtual bool IsWindow(WindowRef window) = 0;  // false for none
  virtual uint32_t WindowProcessId(WindowRef window) = 0;
  virtual uint32_t CurrentProcessId() = 0;
  virtual ProcessRef OpenProcess(uint32_t processId) = 0;  // 0 on failure
  virtual void CloseProcess(ProcessRef process) = 0;
  virtual std::u16string WindowTitle(WindowRef window) = 0;    // empty on failure
  virtual std::u16string ProcessPath(ProcessRef process) = 0;  // empty on failure
  // Whether the process is a 32-bit program that the calls below reach
  // through the 32-bit helper.
  virtual bool ThroughHelper(ProcessRef process) { return false; }

  // The calls into a process; each is one request answered there within a
  // deadline, and its status says how it went (RemoteStatus.h).
  //
  // Hook: with *module 0, the engine is loaded there and *module is its
  // hold (0 when the load failed, which ends the call), and UnsetForWindow
  // runs first (an engine that was there already may still have a window
  // hooked); with a module, UnsetForWindow first only when unhookFirst. Then
  // SetForWindow(params); *hooked tells whether it returned non-zero.
  virtual RemoteStatus Hook(ProcessRef process, std::u16string_view enginePath, bool unhookFirst,
                            const HookParams& params, ModuleRef* module, bool* hooked) = 0;
  // UnsetForWindow, then with release the engine is let go there.
  virtual RemoteStatus Unhook(ProcessRef process, ModuleRef module, bool release) = 0;
  virtual RemoteStatus FreeEngine(ProcessRef process, ModuleRef module) = 0;

  virtual void SignalEvent(EventRef event) = 0;
  // The error code of an OpenProcess that just failed, 0 when unknown. (The
  // calls into a process carry theirs in their RemoteStatus.)
  virtual uint32_t LastError() { return 0; }
};

struct WatcherState {
  WindowRef targetWindow = 0;
  ProcessRef targetProcess = 0;
  uint32_t targetProcessId = 0;  // identifies targetProcess
  ModuleRef engineModule = 0;
  bool manilaFlag = false;
  uint32_t steadyTicks = 0;
  // A window in front whose process did not answer a call in time, can
  // never be hooked, or that the 32-bit helper would reach while it is not
  // running: it is left alone until another window comes to the front.
  WindowRef leftAloneWindow = 0;
  std::u16string targetTitle;  // targetWindow's title as last told (every fifth steady tick)
  // The window the watcher last armed the sensor for, 0 once it disarmed
  // it, which it does when the new-window path ends with no window hooked.
  WindowRef armedWindow = 0;
  // The window in front at the last look.
  WindowRef front = 0;
  // The last window examined that changed nothing, with its title and its
  // process, held open so that the id names that process while it stays:
  // while the window stays in front with the same title and the lists stay
  // as they were, it would be decided the same, and it is not opened and
  // matched again.
  WindowRef examinedWindow = 0;
  uint32_t examinedProcessId = 0;
  ProcessRef examinedProcess = 0;
  std::u16string examinedTitle;
};

struct TickInputs {
  std::u16string_view enginePath;
  std::u16string_view agentLogPath;
  EventRef settingsEvent = 0;
};

class Watcher {
 public:
  Watcher(WatcherPlatform& platform, NavSensor& sensor, const Configuration& config,
          FileAccess& files)
      : m_platform(platform), m_sensor(sensor), m_config(config), m_files(files) {}

  void OnTick(const TickInputs& inputs);
  // Told between ticks that the window in front may have changed: runs the
  // new-window path at once for a window in front that is not the target.
  // The steady path (its count, the re-arm, the exclusion file) stays the
  // ticks' own.
  void OnForegroundChanged(const TickInputs& inputs);
  // Removes the hook from targetWindow and, with releaseEngine, unloads the
  // engine from targetProcess; targetWindow is none afterwards. The window
  // examined last is forgotten too (a reload may decide it otherwise), so
  // the next look examines the window in front anew.
  void Unhook(bool releaseEngine) {
    UnhookTarget(releaseEngine);
    ForgetExamined();
  }

  const WatcherState& state() const { return m_state; }
  // The observer told of every decision; null for none.
  void SetReport(WatcherReport* report) { m_report = report; }

 private:
  void SteadyTick(const TickInputs& inputs);
  void NewWindowTick(WindowRef window, const TickInputs& inputs);
  void UnhookTarget(bool releaseEngine);
  // Lets go of targetProcess without calling anything in it.
  void DropTargetProcess();
  void ForgetExamined();
  void ExamineNewWindow(WindowRef window, const TickInputs& inputs);
  // After a call into the process ended so: true when the process is done
  // with (it has ended, or it did not answer in time, can never be hooked
  // or its helper is not there, and its window in front is left alone).
  bool GiveUpOn(uint32_t processId, const RemoteStatus& status);

  WatcherPlatform& m_platform;
  NavSensor& m_sensor;
  const Configuration& m_config;
  FileAccess& m_files;
  void Report(const WatchDecision& decision) {
    if (m_report) m_report->Decided(decision);
  }
  WatcherState m_state;
  WatcherReport* m_report = nullptr;
};

// The block handed to SetForWindow: the window, the process's executable
// path, the agent's log path and a verbatim copy of the item.
HookParams MakeHookParams(WindowRef window, std::u16string_view processPath,
                          std::u16string_view logPath, const ItemRecord& item);
