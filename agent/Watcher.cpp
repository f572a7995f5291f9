#include "Watcher.h"

#include <cstring>

namespace {

constexpr uint32_t kRearmTicks = 5;

void CopyPath(char16_t (&field)[kFieldUnits], std::u16string_view text) {
  size_t n = text.size() < kFieldUnits - 1 ? text.size() : kFieldUnits - 1;
  std::memcpy(field, text.data(), n * sizeof(char16_t));
  field[n] = 0;
}

bool AsksForNothing(const ItemRecord& item) {
  return item.rotationAction == 0 && item.touchMode == 0;
}

// A failure that every later try in that process meets again: a process not
// of the agent's kind.
bool FailsForGood(const RemoteStatus& status) {
  return status.outcome == RemoteOutcome::Failed && status.step == RemoteStep::Architecture;
}

// A process the tick opened: closed when the tick ends, unless kept.
class OpenedProcess {
 public:
  OpenedProcess(WatcherPlatform& platform, ProcessRef process)
      : m_platform(platform), m_process(process) {}
  OpenedProcess(const OpenedProcess&) = delete;
  OpenedProcess& operator=(const OpenedProcess&) = delete;
  ~OpenedProcess() {
    if (m_process) m_platform.CloseProcess(m_process);
  }

  ProcessRef Get() const { return m_process; }
  // Keeps the process open; the caller closes it.
  ProcessRef Release() {
    ProcessRef process = m_process;
    m_process = 0;
    return process;
  }

 private:
  WatcherPlatform& m_platform;
  ProcessRef m_process;
};

}  // namespace

HookParams MakeHookParams(WindowRef window, std::u16string_view processPath,
                          std::u16string_view logPath, const ItemRecord& item) {
  HookParams params;
  std::memset(&params, 0, sizeof params);
  params.window = static_cast<uint32_t>(window);
  CopyPath(params.processPath, processPath);
  CopyPath(params.logPath, logPath);
  std::memcpy(&params.item, &item, sizeof item);
  return params;
}

void Watcher::OnTick(const TickInputs& inputs) {
  WindowRef front = m_platform.ForegroundWindow();
  m_state.front = front;
  if (!m_platform.IsWindow(front)) return;
  if (front == m_state.targetWindow) {
    SteadyTick(inputs);
  } else {
    NewWindowTick(front, inputs);
  }
}

void Watcher::OnForegroundChanged(const TickInputs& inputs) {
  WindowRef front = m_platform.ForegroundWindow();
  m_state.front = front;
  if (!m_platform.IsWindow(front) || front == m_state.targetWindow) return;
  NewWindowTick(front, inputs);
}

void Watcher::SteadyTick(const TickInputs& inputs) {
  if (++m_state.steadyTicks != kRearmTicks) return;
  // The title, for the observer, with the periodic checks: a tick in
  // between asks for nothing beyond its two window queries.
  std::u16string title = m_platform.WindowTitle(m_state.targetWindow);
  if (title != m_state.targetTitle) {
    m_state.targetTitle = title;
    if (m_report) m_report->TitleChanged(m_state.targetWindow, title);
  }
  if (m_platform.IsWindow(m_state.targetWindow) && m_state.targetProcess && m_state.engineModule &&
      m_state.manilaFlag) {
    m_sensor.Rearm(m_state.targetWindow);
  }
  m_state.steadyTicks = 0;
  if (ExclusionFileChanged(m_config, m_files)) m_platform.SignalEvent(inputs.settingsEvent);
}

void Watcher::NewWindowTick(WindowRef window, const TickInputs& inputs) {
  ExamineNewWindow(window, inputs);
  // The sensor serves the hooked window only: a target let go without a new
  // hook takes the sensor with it.
  if (!m_state.targetWindow && m_state.armedWindow) {
    m_sensor.Disarm();
    m_state.armedWindow = 0;
  }
}

void Watcher::ExamineNewWindow(WindowRef window, const TickInputs& inputs) {
  uint32_t processId = m_platform.WindowProcessId(window);
  if (processId == m_platform.CurrentProcessId()) return;
  if (window == m_state.leftAloneWindow) return;
  m_state.leftAloneWindow = 0;
  bool titleRead = false;
  std::u16string title;
  if (window == m_state.examinedWindow && processId == m_state.examinedProcessId) {
    title = m_platform.WindowTitle(window);
    titleRead = true;
    if (title == m_state.examinedTitle) return;
  }
  ForgetExamined();

  WatchDecision decision;
  decision.window = window;
  decision.processId = processId;
  OpenedProcess process(m_platform, m_platform.OpenProcess(processId));
  if (!process.Get()) {
    decision.outcome = WatchOutcome::NotOpened;
    decision.failedStep = WatchStep::OpenProcess;
    decision.status = RemoteStatus::Failure(RemoteStep::None, m_platform.LastError());
    Report(decision);
    return;
  }
  if (!titleRead) title = m_platform.WindowTitle(window);
  std::u16string path = m_platform.ProcessPath(process.Get());
  WindowMatch match = MatchWindow(m_config, path, title);
  m_state.manilaFlag = match.isManila;
  decision.processPath = path;
  decision.title = title;
  decision.throughHelper = m_platform.ThroughHelper(process.Get());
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
    m_state.targetWindow = window;
    m_state.targetTitle = title;
    decision.outcome = WatchOutcome::Hooked;
    decision.armed = m_sensor.Arm(window);
    m_state.armedWindow = window;
    Report(decision);
  };
  if (!match.item || AsksForNothing(*match.item)) {
    Report(decision);
    m_state.examinedWindow = window;
    m_state.examinedProcessId = processId;
    m_state.examinedProcess = process.Release();
    m_state.examinedTitle = title;
    return;
  }

  // Across processes the engine leaves the old one first; within one, the
  // old window's unhook is made with the new hook.
  bool sameProcess = m_state.targetProcess && m_state.targetProcessId == processId;
  bool unhookFirst = false;
  WindowRef unhookedWith = 0;
  if (sameProcess) {
    unhookedWith = m_state.targetWindow;
    unhookFirst = m_platform.IsWindow(m_state.targetWindow);
    m_state.targetWindow = 0;
  } else {
    UnhookTarget(m_state.targetProcess != 0);
  }
  HookParams params = MakeHookParams(window, path, inputs.agentLogPath, *match.item);

  // The engine loaded there before is used again; otherwise the call loads it.
  bool reuse = sameProcess && m_state.engineModule;
  ModuleRef module = reuse ? m_state.engineModule : 0;
  bool hooked = false;
  RemoteStatus status = m_platform.Hook(reuse ? m_state.targetProcess : process.Get(),
                                        inputs.enginePath, unhookFirst, params, &module, &hooked);
  // The old window's unhook failed with the call unless the call got through.
  if (unhookedWith && m_report) {
    m_report->Unhooked(unhookedWith, unhookFirst ? status : RemoteStatus::Ok());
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
  m_state.targetProcess = process.Release();
  m_state.targetProcessId = processId;
  m_state.engineModule = module;
  if (hooked) {
    hookedNow();
    return;
  }
  // Not hooked: the engine loaded in this tick goes again.
  fail(WatchStep::SetForWindow, status);
  GiveUpOn(processId, m_platform.FreeEngine(m_state.targetProcess, m_state.engineModule));
  DropTargetProcess();
}

void Watcher::UnhookTarget(bool releaseEngine) {
  if (!m_state.targetWindow) return;
  RemoteStatus status;  // done when the window is gone and nothing was called
  if (m_platform.IsWindow(m_state.targetWindow)) {
    status = m_platform.Unhook(m_state.targetProcess, m_state.engineModule, releaseEngine);
    if (GiveUpOn(m_state.targetProcessId, status) || releaseEngine) DropTargetProcess();
  }
  if (m_report) m_report->Unhooked(m_state.targetWindow, status);
  m_state.targetWindow = 0;
}

bool Watcher::GiveUpOn(uint32_t processId, const RemoteStatus& status) {
  switch (status.outcome) {
    case RemoteOutcome::Done:
      return false;
    case RemoteOutcome::Failed:
      // A failure for good, or a 32-bit program while its helper is not
      // there: not tried again on every tick.
      if (!FailsForGood(status) && status.step != RemoteStep::Helper) return false;
      [[fallthrough]];
    case RemoteOutcome::TimedOut: {
      // Its window in front is not tried again while it stays there.
      WindowRef front = m_platform.ForegroundWindow();
      if (m_platform.WindowProcessId(front) == processId) m_state.leftAloneWindow = front;
      return true;
    }
    case RemoteOutcome::ProcessGone:
      return true;
  }
  return true;
}

void Watcher::ForgetExamined() {
  if (m_state.examinedProcess) m_platform.CloseProcess(m_state.examinedProcess);
  m_state.examinedWindow = 0;
  m_state.examinedProcessId = 0;
  m_state.examinedProcess = 0;
  m_state.examinedTitle.clear();
}

void Watcher::DropTargetProcess() {
  if (m_state.targetProcess) m_platform.CloseProcess(m_state.targetProcess);
  m_state.targetProcess = 0;
  m_state.targetProcessId = 0;
  m_state.engineModule = 0;
}
