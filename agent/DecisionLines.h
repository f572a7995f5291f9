// The decision log's lines and the texts shared with the status block: plain
// UTF-8, one line per decision, reload, start and exit, each beginning with
// the local time "YYYY-MM-DD hh:mm:ss.mmm".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ItemRecord.h"
#include "WatcherReport.h"
#include "WindowMatch.h"

struct LogTime {
  uint16_t year, month, day, hour, minute, second, millisecond;
};

// A row's values: patterns, rotation, keys, repeat times and touch mode.
std::string DescribeItem(const ItemRecord& item);
const char* StepName(WatchStep step);
// How a step failed: "timed out at wait error 0", "failed at create thread error 5";
// for the 32-bit helper, what became of it: "32-bit program: the 32-bit
// helper is not running".
std::string FailureText(const RemoteStatus& status);
// A failure that FailureText names whole, without the watcher's step.
inline bool IsHelperFailure(const RemoteStatus& status) {
  return !status.done() && status.step == RemoteStep::Helper;
}
// What a hooked 32-bit program's line and status say of it.
inline constexpr char kThroughHelperText[] = "32-bit program, through the 32-bit helper";
// "row N (values)", "excluded by no_process.txt line N" or "no row";
// rows counted from 1, as the editor lists them.
std::string VerdictText(const WindowMatch& match);
// How many rows before the governing one a line names with their reasons.
inline constexpr size_t kEarlierRowsNamed = 8;

// Why the rows before the governing one did not fit: "row 1: ...; row 2:
// ..." for the first kEarlierRowsNamed of them, then the rest counted by
// reason: "; and 2992 more rows: 2990 process pattern not in the process
// name, 2 not a valid record". A line stays short however long the list.
std::string EarlierRowsText(const std::vector<RowMiss>& earlier);

// earlier: EarlierRows of the decision's match.
std::string DecisionLine(const LogTime& time, const WatchDecision& decision,
                         const std::vector<RowMiss>& earlier);
std::string UnhookLine(const LogTime& time, WindowRef window, const RemoteStatus& status);
std::string ReloadLine(const LogTime& time, size_t items, size_t exclusions);
std::string StartLine(const LogTime& time, uint32_t processId, size_t items, size_t exclusions);
std::string ExitLine(const LogTime& time, uint32_t hooks, uint32_t failures);
// A line saying that count lines could not be kept.
std::string DroppedLine(const LogTime& time, uint64_t count);
// A trace line of a failing platform call: "<time> trace: <text>".
std::string TraceLogLine(const LogTime& time, std::string_view text);
