#include "AgentFrame.h"

#include "AgentText.h"

AgentFrame::AgentFrame(AgentFramePlatform& platform, WatcherPlatform& watcherPlatform,
                       NavSensor& sensor, FileAccess& files)
    : m_platform(platform),
      m_sensor(sensor),
      m_files(files),
      m_watcher(watcherPlatform, sensor, m_config, files) {}

int AgentFrame::Run() {
  if (Start() != StartResult::Started) return 0;
  const int code = m_platform.RunMessageLoop();
  Shutdown();
  return code;
}

StartResult AgentFrame::Start() {
  if (m_platform.CreateExitEvent()) {
    if (m_platform.ShowBox(FrameBox{kAlreadyRunningText, true, false})) m_platform.SignalExit();
    return StartResult::AlreadyRunning;
  }
  m_platform.CreateSettingsEvent();

  if (!m_sensor.Load()) {
    m_platform.ShowBox(FrameBox{m_sensor.LoadFailureText(), false, false});
    return StartResult::NoSensor;
  }
  m_paths = m_platform.Paths();
  LoadConfiguration(m_config, m_files, m_paths);

  m_platform.InitControls();
  if (m_platform.BringRunningWindowToFront()) return StartResult::WindowExists;
  if (!m_platform.RegisterWindowClass()) return StartResult::NoWindowClass;
  if (!m_platform.CreateHiddenWindow()) return StartResult::NoWindow;

  m_agentLogPath = m_paths.logFile();
  m_enginePath = m_paths.engineFile();
  if (!m_files.FindFile(m_enginePath, nullptr)) {
    m_platform.ShowBox(FrameBox{kNoEngineText, false, true});
    return StartResult::NoEngine;
  }

  m_reporter = m_platform.StartReporting(m_config, m_agentLogPath);
  m_watcher.SetReport(m_reporter);
  if (m_reporter) m_reporter->Started(m_platform.ProcessId());
  m_platform.StartHelper();
  m_platform.StartTimer();
  m_platform.StartTrayIcon();
  m_platform.StartFollowing();
  m_state = AgentState::Running;
  // Started last, so that it always has both events to wait on and a window
  // to close.
  m_platform.StartWorker();
  return StartResult::Started;
}

void AgentFrame::Shutdown() {
  m_gate.Exclusive([this] {
    m_watcher.Unhook(true);
    if (m_reporter) m_reporter->Exiting();
    FreeConfiguration(m_config);
    m_sensor.Unload();
    m_state = AgentState::Ended;
  });
  m_platform.StopHelper();
  m_platform.StopReporting();
  m_platform.CloseEvents();
}

void AgentFrame::RunWorker() {
  for (;;) {
    switch (m_platform.WaitForSignal()) {
      case FrameSignal::Settings:
        Reload();
        continue;
      case FrameSignal::Exit:
        m_platform.Sleep(kExitDelayMs);
        m_platform.RequestClose();
        return;
      case FrameSignal::Failed:
        return;
    }
  }
}

TickInputs AgentFrame::Inputs() {
  return TickInputs{m_enginePath, m_agentLogPath, m_platform.SettingsEvent()};
}

template <class Look>
void AgentFrame::TryLook(Look&& look) {
  if (m_pause.paused() || m_state != AgentState::Running) return;
  m_gate.TryTick([&] {
    look();
    m_platform.FollowTarget(m_watcher.state().front, m_watcher.state().targetWindow);
  });
}

void AgentFrame::OnTimer() {
  TryLook([this] { m_watcher.OnTick(Inputs()); });
}

void AgentFrame::OnForegroundChanged() {
  if (m_lookPending.exchange(true)) return;
  // Not posted: the next tick looks.
  if (!m_platform.PostLook()) m_lookPending = false;
}

void AgentFrame::OnLook() {
  if (!m_lookPending.exchange(false)) return;
  TryLook([this] { m_watcher.OnForegroundChanged(Inputs()); });
}

void AgentFrame::OnClose() {
  AgentState running = AgentState::Running;
  m_state.compare_exchange_strong(running, AgentState::Closing);
  m_platform.StopTicking();
}

void AgentFrame::Reload() {
  m_gate.Exclusive([this] {
    if (m_state == AgentState::Ended) return;
    if (m_reporter) m_reporter->Reloading();
    m_watcher.Unhook(true);
    FreeConfiguration(m_config);
    LoadConfiguration(m_config, m_files, m_paths);
    if (m_reporter) m_reporter->Reloaded();
  });
}

// Pause from the icon's menu: the hooked program and the sensor are let go.
void AgentFrame::Pause() {
  m_pause.Pause([this] {
    m_gate.Exclusive([this] {
      if (m_state == AgentState::Ended) return;
      m_watcher.Unhook(true);
      m_sensor.Disarm();
      if (m_reporter) m_reporter->SetPaused(true);
    });
  });
}

void AgentFrame::Resume() {
  if (!m_pause.Resume()) return;
  m_gate.Exclusive([this] {
    if (m_reporter && m_state != AgentState::Ended) m_reporter->SetPaused(false);
  });
}
