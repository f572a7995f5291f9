#include "AgentStatus.h"

#include <cstdio>
#include <cstring>

#include "DecisionLines.h"
#include "NavContract.h"
#include "TrundleNames.h"
#include "Utf.h"

namespace {

std::u16string_view FieldText(const char16_t (&field)[kFieldUnits]) {
  size_t n = 0;
  while (n < kFieldUnits && field[n]) ++n;
  return std::u16string_view(field, n);
}

const char* RunStateName(uint32_t state) {
  static const char* const kNames[] = {"starting", "running", "paused", "reloading", "ended"};
  return state < 5 ? kNames[state] : "unknown";
}

std::string Printf(const char* format, unsigned long long a, unsigned long long b = 0,
                   unsigned long long c = 0, unsigned long long d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

}  // namespace

std::string FormatAgentStatus(const AgentStatusRecord& r) {
  std::string text = std::string("agent: ") + RunStateName(r.runState) + "\n";
  if (r.verdict == static_cast<uint32_t>(StatusVerdict::Nothing)) {
    text += "front: nothing examined yet\n";
  } else {
    text += Printf("front: window 0x%llX process %llu ", r.frontWindow, r.frontProcessId) +
            Utf16ToUtf8(FieldText(r.processName)) + " title \"" + Utf16ToUtf8(FieldText(r.title)) +
            "\"\n";
  }
  switch (static_cast<StatusVerdict>(r.verdict)) {
    case StatusVerdict::Nothing:
      break;
    case StatusVerdict::Row:
      text += "rule: row " + std::to_string(r.row + 1) + " (" + DescribeItem(r.item) + ")\n";
      break;
    case StatusVerdict::Excluded:
      text += "rule: excluded by " TRUNDLE_EXCLUSION_FILE " line " +
              std::to_string(r.excludedLine) + "\n";
      break;
    case StatusVerdict::NoRow:
      text += "rule: no row\n";
      break;
    case StatusVerdict::NotOpened:
      text += "rule: its process could not be opened\n";
      break;
  }
  if (r.hookedWindow) {
    std::string modes;
    if (r.modesArmed & kArmedRotation) modes += " " + std::to_string(kNavModeRotation);
    if (r.modesArmed & kArmedTouch) modes += " " + std::to_string(kNavModeTouch);
    text += Printf("hooked: window 0x%llX, modes armed:", r.hookedWindow) +
            (modes.empty() ? " none" : modes) +
            (r.modesArmed & kHookedThroughHelper ? std::string(", ") + kThroughHelperText : "") +
            "\n";
  } else {
    text += "hooked: none\n";
  }
  if (r.failureStep) {
    RemoteStatus failure{static_cast<RemoteOutcome>(r.failureOutcome),
                         static_cast<RemoteStep>(r.failureCallStep), r.failureError};
    text += std::string("last failure: ") +
            (IsHelperFailure(failure)
                 ? std::string()
                 : std::string(StepName(static_cast<WatchStep>(r.failureStep))) + " ") +
            FailureText(failure) + Printf(", window 0x%llX\n", r.failureWindow);
  } else {
    text += "last failure: none\n";
  }
  text +=
      Printf("counts: %llu hooks, %llu unhooks, %llu failures, ", r.hooks, r.unhooks, r.failures) +
      Printf("%llu reloads\n", r.reloads);
  text += Printf("configuration: %llu items, %llu exclusions\n", r.items, r.exclusions);
  text += "settings file: " + Utf16ToUtf8(FieldText(r.settingsPath)) + "\n";
  text += "exclusion file: " + Utf16ToUtf8(FieldText(r.exclusionPath)) + "\n";
  text += "log: " + Utf16ToUtf8(FieldText(r.logPath)) + "\n";
  return text;
}
