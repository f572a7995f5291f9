#include "AgentFrame.h"

#include "AgentText.h"

AgentFrame::AgentFrame(AgentFramePlatform& platform, WatcherPlatform& watcherPlatform,
                       NavAdapter& nav, NavLibraryLoader& navLoader, FileAccess& files)
    : platform_(platform),
      nav_(nav),
      navLoader_(navLoader),
      files_(files),
      watcher_(watcherPlatform, config_, files) {}

int AgentFrame::Run() {
  if (Start() != StartResult::Started) return 0;
  const int code = platform_.RunMessageLoop();
  Shutdown();
  return code;
}

StartResult AgentFrame::Start() {
  if (platform_.CreateExitEvent()) {
    if (platform_.ShowBox(FrameBox{kAlreadyRunningText, true, false})) platform_.SignalExit();
    return StartResult::AlreadyRunning;
  }
  platform_.CreateSettingsEvent();

  if (!NavLoad(nav_, navLoader_)) {
    platform_.ShowBox(FrameBox{kNoSensorText, false, false});
    return StartResult::NoSensor;
  }
  modulePath_ = platform_.ModulePath();
  LoadConfiguration(config_, files_, modulePath_);

  platform_.InitControls();
  if (platform_.BringRunningWindowToFront()) return StartResult::WindowExists;
  if (!platform_.RegisterWindowClass()) return StartResult::NoWindowClass;
  if (!platform_.CreateHiddenWindow()) return StartResult::NoWindow;

  agentLogPath_ = ReplaceLastThree(modulePath_, u"log");
  enginePath_ = ReplaceLastThree(modulePath_, u"dll");
  if (!files_.FindFile(enginePath_, nullptr)) {
    platform_.ShowBox(FrameBox{kNoEngineText, false, true});
    return StartResult::NoEngine;
  }

  reporter_ = platform_.StartReporting(config_, agentLogPath_);
  watcher_.SetReport(reporter_);
  if (reporter_) reporter_->Started(platform_.ProcessId());
  platform_.StartTimer();
  platform_.StartTrayIcon();
  platform_.StartFollowing();
  state_ = AgentState::Running;
  // Started last, so that it always has both events to wait on and a window
  // to close.
  platform_.StartWorker();
  return StartResult::Started;
}

void AgentFrame::Shutdown() {
  gate_.Exclusive([this] {
    watcher_.Unhook(true);
    if (reporter_) reporter_->Exiting();
    FreeConfiguration(config_);
    NavUnload(nav_, navLoader_);
    state_ = AgentState::Ended;
  });
  platform_.StopReporting();
  platform_.CloseEvents();
}

void AgentFrame::RunWorker() {
  for (;;) {
    switch (platform_.WaitForSignal()) {
      case FrameSignal::Settings:
        Reload();
        continue;
      case FrameSignal::Exit:
        platform_.Sleep(kExitDelayMs);
        platform_.PostClose();
        return;
      case FrameSignal::Failed:
        return;
    }
  }
}

TickInputs AgentFrame::Inputs() {
  return TickInputs{enginePath_, agentLogPath_, platform_.SettingsEvent()};
}

template <class Look>
void AgentFrame::TryLook(Look&& look) {
  if (pause_.paused() || state_ != AgentState::Running) return;
  gate_.TryTick([&] {
    look();
    platform_.FollowTarget(watcher_.state().targetWindow);
  });
}

void AgentFrame::OnTimer() {
  TryLook([this] { watcher_.OnTick(Inputs()); });
}

// The window in front may have changed: the new-window path runs at once.
void AgentFrame::OnForegroundChanged() {
  TryLook([this] { watcher_.OnForegroundChanged(Inputs()); });
}

void AgentFrame::OnClose() {
  AgentState running = AgentState::Running;
  state_.compare_exchange_strong(running, AgentState::Closing);
  platform_.StopTicking();
}

void AgentFrame::Reload() {
  gate_.Exclusive([this] {
    if (state_ == AgentState::Ended) return;
    if (reporter_) reporter_->Reloading();
    watcher_.Unhook(true);
    FreeConfiguration(config_);
    LoadConfiguration(config_, files_, modulePath_);
    if (reporter_) reporter_->Reloaded();
  });
}

// Pause from the icon's menu: the hooked program and the sensor are let go.
void AgentFrame::Pause() {
  pause_.Pause([this] {
    gate_.Exclusive([this] {
      if (state_ == AgentState::Ended) return;
      watcher_.Unhook(true);
      NavDisarm(nav_);
      if (reporter_) reporter_->SetPaused(true);
    });
  });
}

void AgentFrame::Resume() {
  if (!pause_.Resume()) return;
  gate_.Exclusive([this] {
    if (reporter_ && state_ != AgentState::Ended) reporter_->SetPaused(false);
  });
}
