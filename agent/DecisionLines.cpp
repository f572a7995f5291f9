#include "DecisionLines.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "ItemValueNames.h"
#include "TrundleNames.h"
#include "Utf.h"

namespace {

std::string Stamp(const LogTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", t.year, t.month, t.day,
                t.hour, t.minute, t.second, t.millisecond);
  return text;
}

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// A text in double quotes; quotes, backslashes and control characters
// escaped so that each entry stays on one line.
std::string Quoted(std::u16string_view text) {
  std::string out = "\"";
  for (char c : Utf16ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Window(const WatchDecision& d) {
  return "window " + Hex(d.window) + " process " + std::to_string(d.processId);
}

}  // namespace

const char* StepName(WatchStep step) {
  switch (step) {
    case WatchStep::None:
      return "none";
    case WatchStep::OpenProcess:
      return "open-process";
    case WatchStep::LoadEngine:
      return "load-engine";
    case WatchStep::SetForWindow:
      return "set-for-window";
    case WatchStep::UnsetForWindow:
      return "unset-for-window";
    case WatchStep::FreeEngine:
      return "free-engine";
  }
  return "unknown";
}

std::string FailureText(const RemoteStatus& status) {
  if (IsHelperFailure(status)) {
    return status.outcome == RemoteOutcome::TimedOut
               ? "32-bit program: the 32-bit helper did not answer in time"
               : "32-bit program: the 32-bit helper is not running";
  }
  std::string text = RemoteOutcomeName(status.outcome);
  if (status.step != RemoteStep::None) text += std::string(" at ") + RemoteStepName(status.step);
  return text + " error " + std::to_string(status.error);
}

std::string DescribeItem(const ItemRecord& item) {
  char numbers[160];
  std::snprintf(
      numbers, sizeof numbers,
      " rotation %s cw-key %u/0x%08X ccw-key %u/0x%08X min-repeat %u touch %s auto-repeat %u",
      RotationLogName(item.rotationAction), item.cwKeyCode, item.cwKeyData, item.ccwKeyCode,
      item.ccwKeyData, item.minRepeatTime, TouchLogName(item.touchMode), item.autoRepeat);
  std::string text = IsCatchAll(item) ? "catch-all"
                                      : "process " + Quoted(PatternText(item.processPattern)) +
                                            " window " + Quoted(PatternText(item.windowPattern));
  return text + numbers;
}

std::string VerdictText(const WindowMatch& match) {
  if (match.excluded)
    return "excluded by " TRUNDLE_EXCLUSION_FILE " line " + std::to_string(match.excludedLine);
  if (match.row < 0) return "no row";
  std::string text = "row " + std::to_string(match.row + 1);
  if (match.item) text += " (" + DescribeItem(*match.item) + ")";
  return text;
}

std::string EarlierRowsText(const std::vector<RowMiss>& earlier) {
  std::string text;
  const size_t named = std::min(earlier.size(), kEarlierRowsNamed);
  for (size_t i = 0; i < named; ++i) {
    if (!text.empty()) text += "; ";
    text += "row " + std::to_string(i + 1) + ": " + RowMissText(earlier[i]);
  }
  if (named == earlier.size()) return text;
  constexpr RowMiss kCounted[] = {RowMiss::Process, RowMiss::Title, RowMiss::ProcessAndTitle,
                                  RowMiss::NotARecord};
  size_t counts[std::size(kCounted)] = {};
  for (size_t i = named; i < earlier.size(); ++i) {
    for (size_t k = 0; k < std::size(kCounted); ++k) counts[k] += earlier[i] == kCounted[k];
  }
  const size_t rest = earlier.size() - named;
  text += "; and " + std::to_string(rest) + (rest == 1 ? " more row:" : " more rows:");
  const char* separator = " ";
  for (size_t k = 0; k < std::size(kCounted); ++k) {
    if (!counts[k]) continue;
    text += separator + std::to_string(counts[k]) + " " + RowMissText(kCounted[k]);
    separator = ", ";
  }
  return text;
}

std::string DecisionLine(const LogTime& time, const WatchDecision& d,
                         const std::vector<RowMiss>& earlier) {
  const WindowMatch* why = d.match;
  std::string line = Stamp(time) + Window(d);
  if (d.outcome == WatchOutcome::NotOpened) {
    return line + " failed open-process error " + std::to_string(d.status.error) + "\n";
  }
  line += " " + (why ? Utf16ToUtf8(why->baseName) : std::string("?")) + " title " +
          Quoted(d.title) + ": ";
  if (why) line += VerdictText(*why);
  switch (d.outcome) {
    case WatchOutcome::Hooked:
      line += d.armed ? ": hooked" : ": hooked, sensor not armed";
      if (d.throughHelper) line += std::string(" (") + kThroughHelperText + ")";
      break;
    case WatchOutcome::NotHooked:
      line += why && why->row >= 0 ? ": not hooked (the row asks for nothing)" : ": not hooked";
      break;
    case WatchOutcome::Failed:
      if (IsHelperFailure(d.status)) {
        line += ": not hooked: " + FailureText(d.status);
        break;
      }
      line += std::string(": failed ") + StepName(d.failedStep) + " " + FailureText(d.status);
      if (d.throughHelper) line += std::string(" (") + kThroughHelperText + ")";
      break;
    case WatchOutcome::NotOpened:
      break;
  }
  if (why && !earlier.empty()) line += " [" + EarlierRowsText(earlier) + "]";
  return line + "\n";
}

std::string UnhookLine(const LogTime& time, WindowRef window, const RemoteStatus& status) {
  return Stamp(time) + "window " + Hex(window) + ": unhooked" +
         (status.done() ? std::string() : " (" + FailureText(status) + ")") + "\n";
}

std::string ReloadLine(const LogTime& time, size_t items, size_t exclusions) {
  return Stamp(time) + "reload: " + std::to_string(items) + " items, " +
         std::to_string(exclusions) + " exclusions\n";
}

std::string StartLine(const LogTime& time, uint32_t processId, size_t items, size_t exclusions) {
  return Stamp(time) + "start: process " + std::to_string(processId) + ", " +
         std::to_string(items) + " items, " + std::to_string(exclusions) + " exclusions\n";
}

std::string ExitLine(const LogTime& time, uint32_t hooks, uint32_t failures) {
  return Stamp(time) + "exit: " + std::to_string(hooks) + " hooks, " + std::to_string(failures) +
         " failures\n";
}

std::string DroppedLine(const LogTime& time, uint64_t count) {
  return Stamp(time) + std::to_string(count) +
         (count == 1 ? " line was lost\n" : " lines were lost\n");
}

std::string TraceLogLine(const LogTime& time, std::string_view text) {
  return Stamp(time) + "trace: " + std::string(text) + "\n";
}
