// The agent's frame: start-up in its fixed order, the state of the running
// agent, the timer's ticks, reload, pause and exit, and the orderly
// shutdown. The decisions live here; the platform (named events, message
// boxes, the hidden window and its timer, the worker thread, the message
// loop) is reached through AgentFramePlatform, the sensor through NavSensor.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "AgentPause.h"
#include "AgentReporter.h"
#include "Configuration.h"
#include "FileAccess.h"
#include "NavSensor.h"
#include "TickGate.h"
#include "TrundlePaths.h"
#include "Watcher.h"

// Starting: start-up runs. Running: the message loop runs the ticks.
// Closing: the window got WM_CLOSE; its timer and the foreground checks are
// stopped. Ended: shutdown freed the configuration and unloaded the sensor;
// a reload, pause or resume that comes later does nothing. Pausing is a mode
// beside these: it may begin or end in any of them, and while it lasts ticks
// do nothing.
enum class AgentState { Starting, Running, Closing, Ended };

// How start-up ended. Every early end gives exit code 0.
enum class StartResult {
  Started,
  AlreadyRunning,  // another agent made the exit event (the Yes/No box)
  NoSensor,        // the sensor did not load
  WindowExists,    // a window of the agent's class and title was brought to the front
  NoWindowClass,   // the window class could not be registered
  NoWindow,        // the hidden window could not be created
  NoEngine,        // the engine library is not beside the agent
};

// A message box of the frame, captioned "Trundle".
struct FrameBox {
  const char16_t* text = nullptr;
  bool yesNo = false;         // Yes and No buttons; otherwise OK alone
  bool desktopOwner = false;  // owned by the desktop window; otherwise no owner
};

// What the worker thread's wait returned.
enum class FrameSignal { Exit, Settings, Failed };

class AgentFramePlatform {
 public:
  virtual ~AgentFramePlatform() = default;
  // Creates or opens the exit event; true when it existed already.
  virtual bool CreateExitEvent() = 0;
  virtual void CreateSettingsEvent() = 0;
  virtual EventRef SettingsEvent() = 0;
  // Sets the exit event.
  virtual void SignalExit() = 0;
  // Shows the box; true when it was answered Yes.
  virtual bool ShowBox(const FrameBox& box) = 0;
  // The agent's own path and the user's folders.
  virtual TrundlePaths Paths() = 0;
  virtual void InitControls() = 0;
  // Brings a window of the agent's class and title to the front; false when
  // there is none.
  virtual bool BringRunningWindowToFront() = 0;
  virtual bool RegisterWindowClass() = 0;
  // Creates the hidden window (never shown); false on failure.
  virtual bool CreateHiddenWindow() = 0;
  // Makes the status block and the decision log; the reporter, or null for
  // none. It lives until the process ends.
  virtual AgentReporter* StartReporting(const Configuration& config,
                                        const std::u16string& logPath) = 0;
  virtual uint32_t ProcessId() = 0;
  // Hides the window, updates it and starts its 500 ms timer.
  virtual void StartTimer() = 0;
  virtual void StartTrayIcon() = 0;
  virtual void StartFollowing() = 0;
  // After the watcher looked at the front and found front there.
  virtual void FollowTarget(WindowRef front, WindowRef target) = 0;
  // Posts the look that a foreground notice asks for to the hidden window;
  // false when it could not be posted.
  virtual bool PostLook() = 0;
  virtual void StartWorker() = 0;
  // The 32-bit helper beside the agent, started once the agent runs and
  // ended after its last unhook; nothing where there is none.
  virtual void StartHelper() {}
  virtual void StopHelper() {}
  // Runs the message loop until the quit message; its wParam.
  virtual int RunMessageLoop() = 0;
  // The worker thread's wait on the exit and the settings event, in that order.
  virtual FrameSignal WaitForSignal() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
  // Has the hidden window closed ahead of the messages posted to it.
  virtual void RequestClose() = 0;
  // WM_CLOSE: kills the timer and stops following the front.
  virtual void StopTicking() = 0;
  virtual void StopReporting() = 0;
  virtual void CloseEvents() = 0;
};

class AgentFrame {
 public:
  // The time between the exit signal and WM_CLOSE.
  static constexpr uint32_t kExitDelayMs = 200;

  AgentFrame(AgentFramePlatform& platform, WatcherPlatform& watcherPlatform, NavSensor& sensor,
             FileAccess& files);

  // Start-up, the message loop and shutdown: the program's exit code.
  int Run();
  // The start-up steps alone; Started leaves the agent Running.
  StartResult Start();
  // After the message loop: unhooks, frees the configuration, unloads the
  // sensor, closes the events.
  void Shutdown();

  // The worker thread: reloads on the settings event until the exit event,
  // then asks the window to close.
  void RunWorker();

  // Window messages and the icon's menu.
  void OnTimer();
  // A notice that the window in front may have changed (anyone may post
  // one): it asks for a look unless one is asked for already, so that a
  // storm of them costs a look per turn of the message queue.
  void OnForegroundChanged();
  // The look asked for: the new-window path runs at once. Without a notice
  // pending it does nothing.
  void OnLook();
  void OnClose();
  void Reload();
  void Pause();
  void Resume();
  void RequestExit() { m_platform.SignalExit(); }

  AgentState state() const { return m_state; }
  bool paused() const { return m_pause.paused(); }
  bool reloadBusy() const { return m_gate.reloadBusy(); }
  const TrundlePaths& paths() const { return m_paths; }
  const std::u16string& enginePath() const { return m_enginePath; }
  const std::u16string& agentLogPath() const { return m_agentLogPath; }
  const Configuration& config() const { return m_config; }
  const Watcher& watcher() const { return m_watcher; }

 private:
  TickInputs Inputs();
  // A tick (or a foreground notice) unless paused, closing or reloading.
  template <class Look>
  void TryLook(Look&& look);

  AgentFramePlatform& m_platform;
  NavSensor& m_sensor;
  FileAccess& m_files;
  Configuration m_config;
  Watcher m_watcher;
  TickGate m_gate;
  std::atomic<AgentState> m_state{AgentState::Starting};
  AgentPause m_pause;
  AgentReporter* m_reporter = nullptr;
  std::atomic<bool> m_lookPending{false};
  TrundlePaths m_paths;
  std::u16string m_enginePath;
  std::u16string m_agentLogPath;
};
