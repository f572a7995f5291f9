#include "AgentReporter.h"

#include <cstring>

#include "MatchExplain.h"

AgentReporter::AgentReporter(const Configuration& config, StatusSink& status, DecisionLog* log,
                             std::function<LogTime()> clock)
    : config_(config), status_(status), log_(log), clock_(std::move(clock)) {
  record_.runState = static_cast<uint32_t>(AgentRunState::Starting);
}

void AgentReporter::CountConfiguration() {
  record_.items = static_cast<uint32_t>(config_.items.size());
  record_.exclusions = static_cast<uint32_t>(config_.exclusions.size());
}

void AgentReporter::Decided(const WatchDecision& d) {
  const bool changesNothing =
      d.outcome == WatchOutcome::NotHooked || d.outcome == WatchOutcome::NotOpened;
  if (changesNothing) {
    if (quiet_.window == d.window && quiet_.title == d.title && quiet_.outcome == d.outcome &&
        quiet_.reloads == record_.reloads) {
      return;
    }
    quiet_ = Quiet{d.window, std::u16string(d.title), d.outcome, record_.reloads};
  } else {
    quiet_ = Quiet{};
  }

  MatchExplanation why;
  const bool examined = d.match != nullptr;
  if (examined) why = ExplainMatch(config_, d.processPath, d.title);
  const ItemRecord* item = d.match ? d.match->item : nullptr;
  Log(DecisionLine(clock_(), d, examined ? &why : nullptr, item));

  record_.frontWindow = d.window;
  record_.frontProcessId = d.processId;
  record_.outcome = static_cast<uint32_t>(d.outcome);
  SetStatusText(record_.processName, why.baseName);
  SetStatusText(record_.title, d.title);
  record_.row = 0;
  record_.excludedLine = 0;
  std::memset(&record_.item, 0, sizeof record_.item);
  if (!examined) {
    record_.verdict = static_cast<uint32_t>(StatusVerdict::NotOpened);
  } else if (why.excluded) {
    record_.verdict = static_cast<uint32_t>(StatusVerdict::Excluded);
    record_.excludedLine = why.excludedLine;
  } else if (item) {
    record_.verdict = static_cast<uint32_t>(StatusVerdict::Row);
    record_.row = static_cast<uint32_t>(why.row);
    record_.item = *item;
  } else {
    record_.verdict = static_cast<uint32_t>(StatusVerdict::NoRow);
  }
  if (d.outcome == WatchOutcome::Hooked) {
    ++record_.hooks;
    record_.hookedWindow = d.window;
    record_.modesArmed = d.armed ? kArmedRotation | kArmedTouch : 0;
  }
  if (d.outcome == WatchOutcome::Failed || d.outcome == WatchOutcome::NotOpened) {
    SetFailure(d.failedStep, d.status, d.window);
  }
  Publish();
}

void AgentReporter::SetFailure(WatchStep step, const RemoteStatus& status, WindowRef window) {
  ++record_.failures;
  record_.failureStep = static_cast<uint32_t>(step);
  record_.failureOutcome = static_cast<uint32_t>(status.outcome);
  record_.failureCallStep = static_cast<uint32_t>(status.step);
  record_.failureError = status.error;
  record_.failureWindow = window;
}

void AgentReporter::Unhooked(WindowRef window, const RemoteStatus& status) {
  ++record_.unhooks;
  record_.hookedWindow = 0;
  record_.modesArmed = 0;
  if (!status.done()) SetFailure(WatchStep::UnsetForWindow, status, window);
  Log(UnhookLine(clock_(), window, status));
  Publish();
}

void AgentReporter::Started(uint32_t processId) {
  record_.runState = static_cast<uint32_t>(AgentRunState::Running);
  CountConfiguration();
  Log(StartLine(clock_(), processId, record_.items, record_.exclusions));
  Publish();
}

void AgentReporter::Reloading() {
  record_.runState = static_cast<uint32_t>(AgentRunState::Reloading);
  Publish();
}

void AgentReporter::Reloaded() {
  record_.runState = static_cast<uint32_t>(paused_ ? AgentRunState::Paused : AgentRunState::Running);
  ++record_.reloads;
  CountConfiguration();
  Log(ReloadLine(clock_(), record_.items, record_.exclusions));
  Publish();
}

void AgentReporter::SetPaused(bool paused) {
  paused_ = paused;
  record_.runState = static_cast<uint32_t>(paused ? AgentRunState::Paused : AgentRunState::Running);
  Publish();
}

void AgentReporter::Exiting() {
  record_.runState = static_cast<uint32_t>(AgentRunState::Ended);
  Log(ExitLine(clock_(), record_.hooks, record_.failures));
  Publish();
}
