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

  ProcessRef process = platform_.OpenProcess(processId);
  if (!process) return;
  std::u16string title = platform_.WindowTitle(window);
  std::u16string path = platform_.ProcessPath(process);
  MatchResult match = MatchWindow(config_, path, title);
  state_.manilaFlag = match.isManila;
  if (!match.item || AsksForNothing(*match.item)) {
    platform_.CloseProcess(process);
    return;
  }

  bool sameProcess = state_.targetProcess && state_.targetProcessId == processId;
  if (UnhookTarget(state_.targetProcess && !sameProcess) == CallStatus::TimedOut && sameProcess) {
    state_.leftAloneWindow = window;
    platform_.CloseProcess(process);
    return;
  }
  HookParams params = MakeHookParams(window, path, inputs.agentLogPath, *match.item);

  bool loadedNow = false;
  if (!(state_.targetProcess && state_.targetProcessId == processId && state_.engineModule)) {
    ModuleRef module = 0;
    CallStatus loaded = platform_.LoadEngine(process, inputs.enginePath, &module);
    if (loaded == CallStatus::TimedOut) state_.leftAloneWindow = window;
    if (loaded != CallStatus::Done || !module) {
      platform_.CloseProcess(process);
      return;
    }
    DropTargetProcess();
    state_.targetProcess = process;
    state_.targetProcessId = processId;
    state_.engineModule = module;
    loadedNow = true;
  }

  bool hooked = false;
  CallStatus set = platform_.SetForWindow(state_.targetProcess, state_.engineModule, params, &hooked);
  if (set == CallStatus::Done && hooked) {
    state_.targetWindow = window;
    platform_.NavArm(window);
  } else if (set == CallStatus::TimedOut) {
    state_.leftAloneWindow = window;
    DropTargetProcess();
  } else if (loadedNow) {
    if (platform_.FreeEngine(state_.targetProcess, state_.engineModule) == CallStatus::TimedOut) {
      state_.leftAloneWindow = window;
    }
    DropTargetProcess();
  }
  if (!loadedNow) platform_.CloseProcess(process);
}

CallStatus Watcher::UnhookTarget(bool releaseEngine) {
  if (!state_.targetWindow) return CallStatus::Done;
  CallStatus status = CallStatus::Done;
  if (platform_.IsWindow(state_.targetWindow)) {
    status = platform_.UnsetForWindow(state_.targetProcess, state_.engineModule);
    if (status == CallStatus::TimedOut) {
      DropTargetProcess();
    } else if (releaseEngine) {
      status = platform_.FreeEngine(state_.targetProcess, state_.engineModule);
      DropTargetProcess();
    }
  }
  state_.targetWindow = 0;
  return status;
}

void Watcher::DropTargetProcess() {
  if (state_.targetProcess) platform_.CloseProcess(state_.targetProcess);
  state_.targetProcess = 0;
  state_.targetProcessId = 0;
  state_.engineModule = 0;
}
