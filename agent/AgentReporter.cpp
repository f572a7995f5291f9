#include "AgentReporter.h"

#include <cstring>

#include "WindowMatch.h"

AgentReporter::AgentReporter(const Configuration& config, StatusSink& status, DecisionLog* log,
                             std::function<LogTime()> clock)
    : m_config(config), m_status(status), m_log(log), m_clock(std::move(clock)) {
  m_record.runState = static_cast<uint32_t>(AgentRunState::Starting);
}

void AgentReporter::CountConfiguration() {
  m_record.items = static_cast<uint32_t>(m_config.items.size());
  m_record.exclusions = static_cast<uint32_t>(m_config.exclusions.size());
  SetStatusText(m_record.settingsPath, m_config.settingsPath);
  SetStatusText(m_record.exclusionPath, m_config.exclusionPath);
}

void AgentReporter::SetLogPath(std::u16string_view path) { SetStatusText(m_record.logPath, path); }

void AgentReporter::Decided(const WatchDecision& d) {
  if (d.outcome != WatchOutcome::Hooked) {
    if (m_quiet.window == d.window && m_quiet.title == d.title && m_quiet.outcome == d.outcome &&
        m_quiet.failedStep == d.failedStep && m_quiet.status.outcome == d.status.outcome &&
        m_quiet.status.step == d.status.step && m_quiet.status.error == d.status.error &&
        m_quiet.reloads == m_record.reloads) {
      return;
    }
    m_quiet = Quiet{d.window, std::u16string(d.title), d.outcome, d.failedStep,
                    d.status, m_record.reloads};
  } else {
    m_quiet = Quiet{};
  }

  // The watcher's own match; the reasons for the rows before it are asked for
  // only when there is a log to take them.
  const WindowMatch* match = d.match;
  if (m_log) {
    Log(DecisionLine(
        m_clock(), d,
        match ? EarlierRows(*match, m_config.items, d.title) : std::vector<RowMiss>()));
  }

  m_record.frontWindow = d.window;
  m_record.frontProcessId = d.processId;
  m_record.outcome = static_cast<uint32_t>(d.outcome);
  SetStatusText(m_record.processName, match ? std::u16string_view(match->baseName) : u"");
  SetStatusText(m_record.title, d.title);
  m_record.row = 0;
  m_record.excludedLine = 0;
  std::memset(&m_record.item, 0, sizeof m_record.item);
  if (!match) {
    m_record.verdict = static_cast<uint32_t>(StatusVerdict::NotOpened);
  } else if (match->excluded) {
    m_record.verdict = static_cast<uint32_t>(StatusVerdict::Excluded);
    m_record.excludedLine = match->excludedLine;
  } else if (match->item) {
    m_record.verdict = static_cast<uint32_t>(StatusVerdict::Row);
    m_record.row = static_cast<uint32_t>(match->row);
    m_record.item = *match->item;
  } else {
    m_record.verdict = static_cast<uint32_t>(StatusVerdict::NoRow);
  }
  if (d.outcome == WatchOutcome::Hooked) {
    ++m_record.hooks;
    m_record.hookedWindow = d.window;
    m_record.modesArmed =
        (d.armed ? kArmedRotation | kArmedTouch : 0) | (d.throughHelper ? kHookedThroughHelper : 0);
  }
  if (d.outcome == WatchOutcome::Failed || d.outcome == WatchOutcome::NotOpened) {
    SetFailure(d.failedStep, d.status, d.window);
  }
  Publish();
}

void AgentReporter::SetFailure(WatchStep step, const RemoteStatus& status, WindowRef window) {
  ++m_record.failures;
  m_record.failureStep = static_cast<uint32_t>(step);
  m_record.failureOutcome = static_cast<uint32_t>(status.outcome);
  m_record.failureCallStep = static_cast<uint32_t>(status.step);
  m_record.failureError = status.error;
  m_record.failureWindow = window;
}

void AgentReporter::Unhooked(WindowRef window, const RemoteStatus& status) {
  ++m_record.unhooks;
  m_record.hookedWindow = 0;
  m_record.modesArmed = 0;
  if (!status.done()) SetFailure(WatchStep::UnsetForWindow, status, window);
  Log(UnhookLine(m_clock(), window, status));
  Publish();
}

void AgentReporter::TitleChanged(WindowRef window, std::u16string_view title) {
  if (m_record.frontWindow != window) return;
  SetStatusText(m_record.title, title);
  Publish();
}

void AgentReporter::Started(uint32_t processId) {
  m_record.agentProcessId = processId;
  m_record.runState = static_cast<uint32_t>(AgentRunState::Running);
  CountConfiguration();
  Log(StartLine(m_clock(), processId, m_record.items, m_record.exclusions));
  Publish();
}

void AgentReporter::Reloading() {
  m_record.runState = static_cast<uint32_t>(AgentRunState::Reloading);
  Publish();
}

void AgentReporter::Reloaded() {
  m_record.runState =
      static_cast<uint32_t>(m_paused ? AgentRunState::Paused : AgentRunState::Running);
  ++m_record.reloads;
  CountConfiguration();
  Log(ReloadLine(m_clock(), m_record.items, m_record.exclusions));
  Publish();
}

void AgentReporter::SetPaused(bool paused) {
  m_paused = paused;
  m_record.runState =
      static_cast<uint32_t>(paused ? AgentRunState::Paused : AgentRunState::Running);
  Publish();
}

void AgentReporter::Exiting() {
  m_record.runState = static_cast<uint32_t>(AgentRunState::Ended);
  Log(ExitLine(m_clock(), m_record.hooks, m_record.failures));
  Publish();
}
