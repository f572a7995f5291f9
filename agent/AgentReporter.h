// Turns the watcher's decisions and the agent's start, reloads and exit into
// the status record and the decision log's lines.
#pragma once

#include <functional>
#include <string>

#include "AgentStatus.h"
#include "Configuration.h"
#include "DecisionLines.h"
#include "DecisionLog.h"
#include "WatcherReport.h"

// Where the status record goes: the shared block on Windows.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void Publish(const AgentStatusRecord& record) = 0;
};

class AgentReporter : public WatcherReport {
 public:
  // log may be null (no log); clock gives the local time for each line.
  AgentReporter(const Configuration& config, StatusSink& status, DecisionLog* log,
                std::function<LogTime()> clock);

  void Decided(const WatchDecision& decision) override;
  void Unhooked(WindowRef window, const RemoteStatus& status) override;
  void TitleChanged(WindowRef window, std::u16string_view title) override;

  // The log's path, as the status names it.
  void SetLogPath(std::u16string_view path);
  void Started(uint32_t processId);
  void Reloading();
  void Reloaded();
  void SetPaused(bool paused);
  void Exiting();

  const AgentStatusRecord& record() const { return m_record; }

 private:
  void Log(const std::string& line) {
    if (m_log) m_log->Add(line);
  }
  void Publish() { m_status.Publish(m_record); }
  void CountConfiguration();
  // Counts a failure and makes it the last one.
  void SetFailure(WatchStep step, const RemoteStatus& status, WindowRef window);

  const Configuration& m_config;
  StatusSink& m_status;
  DecisionLog* m_log;
  std::function<LogTime()> m_clock;
  AgentStatusRecord m_record{};
  bool m_paused = false;
  // The last decision that hooked nothing, so that a window that stays in
  // front without a hook, or fails the same way on every try, is told once,
  // not every tick.
  struct Quiet {
    WindowRef window = 0;
    std::u16string title;
    WatchOutcome outcome = WatchOutcome::Hooked;
    WatchStep failedStep = WatchStep::None;
    RemoteStatus status;
    uint32_t reloads = 0;
  } m_quiet;
};
