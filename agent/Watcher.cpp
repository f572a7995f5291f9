#include "Watcher.h"

#include <cstring>

namespace {

constexpr uint32_t kRearmTicks = 5;

void CopyPath(char16_t (&field)[kPathUnits], std::u16string_view text) {
  size_t n = text.size() < kPathUnits - 1 ? text.size() : kPathUnits - 1;
  std::memcpy(field, text.data(), n * sizeof(char16_t));
  field[n] = 0;
}

bool AsksForNothing(const ItemRecord& item) { return item.rotationAction == 0 && item.touchMode == 0; }

// A process the tick opened: closed when the tick ends, unless kept.
class OpenedProcess {
 public:
  OpenedProcess(WatcherPlatform& platform, ProcessRef process)
      : platform_(platform), process_(process) {}
  OpenedProcess(const OpenedProcess&) = delete;
  OpenedProcess& operator=(const OpenedProcess&) = delete;
  ~OpenedProcess() {
    if (process_) platform_.CloseProcess(process_);
  }

  ProcessRef Get() const { return process_; }
  // Keeps the process open; the caller closes it.
  ProcessRef Release() {
    ProcessRef process = process_;
    process_ = 0;
    return process;
  }

 private:
  WatcherPlatform& platform_;
  ProcessRef process_;
};

}  // namespace

HookParams MakeHookParams(WindowRef window, std::u16string_view processPath, std::u16string_view logPath,
                          const ItemRecord& item) {
  HookParams params;
  std::memset(&params, 0, sizeof params);
  params.window = static_cast<uint32_t>(window);
  CopyPath(params.processPath, processPath);
  CopyPath(params.logPath, logPath);
  std::memcpy(&params.item, &item, sizeof item);
  return params;
}

void Watcher::OnTick(const TickInputs& inputs) {
  WindowRef front = platform_.ForegroundWindow();
  if (!platform_.IsWindow(front)) return;
  if (front == state_.targetWindow) {
    SteadyTick(inputs);
  } else {
    NewWindowTick(front, inputs);
  }
}

void Watcher::OnForegroundChanged(const TickInputs& inputs) {
  WindowRef front = platform_.ForegroundWindow();
  if (!platform_.IsWindow(front) || front == state_.targetWindow) return;
  NewWindowTick(front, inputs);
}

void Watcher::SteadyTick(const TickInputs& inputs) {
  if (++state_.steadyTicks != kRearmTicks) return;
  if (platform_.IsWindow(state_.targetWindow) && state_.targetProcess && state_.engineModule &&
      state_.manilaFlag) {
    platform_.NavRearm(state_.targetWindow);
  }
  state_.steadyTicks = 0;
  if (ExclusionFileChanged(config_, files_)) platform_.SignalEvent(inputs.settingsEvent);
}

void Watcher::NewWindowTick(WindowRef window, const TickInputs& inputs) {
  uint32_t processId = platform_.WindowProcessId(window);
  if (processId == platform_.CurrentProcessId()) return;
  if (window == state_.leftAloneWindow) return;
  state_.leftAloneWindow = 0;

  WatchDecision decision;
  decision.window = window;
  decision.processId = processId;
  OpenedProcess process(platform_, platform_.OpenProcess(processId));
  if (!process.Get()) {
    decision.outcome = WatchOutcome::NotOpened;
    decision.failedStep = WatchStep::OpenProcess;
    decision.status = RemoteStatus::Failure(RemoteStep::None, platform_.LastError());
    Report(decision);
    return;
  }
  std::u16string title = platform_.WindowTitle(window);
  std::u16string path = platform_.ProcessPath(process.Get());
  MatchResult match = MatchWindow(config_, path, title);
  state_.manilaFlag = match.isManila;
  decision.processPath = path;
  decision.title = title;
  decision.match = &match;
  // A call that came back done but did not hook failed in the function it
  // called (no module, SetForWindow 0).
  auto fail = [&](WatchStep step, const RemoteStatus& status) {
    decision.outcome = WatchOutcome::Failed;
    decision.failedStep = step;
    decision.status = status.done() ? RemoteStatus::Failure(RemoteStep::Call, 0) : status;
    Report(decision);
  };
  auto hookedNow = [&] {
    state_.targetWindow = window;
    decision.outcome = WatchOutcome::Hooked;
    decision.armed = platform_.NavArm(window);
    Report(decision);
  };
  if (!match.item || AsksForNothing(*match.item)) {
    Report(decision);
    return;
  }

  // Across processes the engine leaves the old one first; within one, the
  // old window's unhook is made with the new hook.
  bool sameProcess = state_.targetProcess && state_.targetProcessId == processId;
  bool unhookFirst = false;
  WindowRef unhookedWith = 0;
  if (sameProcess) {
    unhookedWith = state_.targetWindow;
    unhookFirst = platform_.IsWindow(state_.targetWindow);
    state_.targetWindow = 0;
  } else {
    UnhookTarget(state_.targetProcess != 0);
  }
  HookParams params = MakeHookParams(window, path, inputs.agentLogPath, *match.item);

  // The engine loaded there before is used again; otherwise the call loads it.
  bool reuse = sameProcess && state_.engineModule;
  ModuleRef module = reuse ? state_.engineModule : 0;
  bool hooked = false;
  RemoteStatus status = platform_.Hook(reuse ? state_.targetProcess : process.Get(),
                                       inputs.enginePath, unhookFirst, params, &module, &hooked);
  // The old window's unhook failed with the call unless the call got through.
  if (unhookedWith && report_) {
    report_->Unhooked(unhookedWith, unhookFirst ? status : RemoteStatus::Ok());
  }
  if (reuse) {
    if (GiveUpOn(processId, status)) {
      DropTargetProcess();
    } else if (hooked) {
      hookedNow();
      return;
    }
    fail(WatchStep::SetForWindow, status);
    return;
  }

  if (GiveUpOn(processId, status) || !module) {
    // Nothing known to be loaded: the next tick (or, for a process left
    // alone, the next window) tries again.
    fail(module ? WatchStep::SetForWindow : WatchStep::LoadEngine, status);
    return;
  }
  DropTargetProcess();
  state_.targetProcess = process.Release();
  state_.targetProcessId = processId;
  state_.engineModule = module;
  if (hooked) {
    hookedNow();
    return;
  }
  // Not hooked: the engine loaded in this tick goes again.
  fail(WatchStep::SetForWindow, status);
  GiveUpOn(processId, platform_.FreeEngine(state_.targetProcess, state_.engineModule));
  DropTargetProcess();
}

void Watcher::UnhookTarget(bool releaseEngine) {
  if (!state_.targetWindow) return;
  RemoteStatus status;  // done when the window is gone and nothing was called
  if (platform_.IsWindow(state_.targetWindow)) {
    status = platform_.Unhook(state_.targetProcess, state_.engineModule, releaseEngine);
    if (GiveUpOn(state_.targetProcessId, status) || releaseEngine) DropTargetProcess();
  }
  if (report_) report_->Unhooked(state_.targetWindow, status);
  state_.targetWindow = 0;
}

bool Watcher::GiveUpOn(uint32_t processId, const RemoteStatus& status) {
  switch (status.outcome) {
    case RemoteOutcome::Done:
    case RemoteOutcome::Failed:
      return false;
    case RemoteOutcome::TimedOut: {
      // Its window in front is not tried again while it stays there.
      WindowRef front = platform_.ForegroundWindow();
      if (platform_.WindowProcessId(front) == processId) state_.leftAloneWindow = front;
      return true;
    }
    case RemoteOutcome::ProcessGone:
      return true;
  }
  return true;
}

void Watcher::DropTargetProcess() {
  if (state_.targetProcess) platform_.CloseProcess(state_.targetProcess);
  state_.targetProcess = 0;
  state_.targetProcessId = 0;
  state_.engineModule = 0;
}
