#include "RulesCheck.h"

#include <cstdio>
#include <optional>

#include "ItemValueNames.h"

namespace {

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

std::vector<RuleProblem> CheckRules(const std::vector<ItemRecord>& records, size_t leftoverBytes) {
  std::vector<RuleProblem> problems;
  std::optional<size_t> catchAll;
  for (size_t i = 0; i < records.size(); ++i) {
    const ItemRecord& record = records[i];
    const size_t rule = i + 1;
    // A record with a wrong marker still goes through the tests below and can count as the
    // catch-all, since the agent uses it.
    if (!IsValidRecord(&record)) {
      problems.push_back({rule, "marker is " + Hex(record.marker) + ", not " + Hex(kItemMarker) +
                                    ": the editor drops the rule, the agent still uses it"});
    }
    if (catchAll) {
      problems.push_back({rule, "stands after the catch-all rule " + std::to_string(*catchAll) +
                                    " and never governs a window"});
    }
    if (record.rotationAction > kLastRotationAction) {
      problems.push_back(
          {rule, "rotation " + std::to_string(record.rotationAction) + " is out of range (0 to " +
                     std::to_string(kLastRotationAction) + "): rotation does nothing"});
    } else if (record.rotationAction == static_cast<uint32_t>(RotationAction::Keypress) &&
               (record.cwKeyCode == 0 || record.ccwKeyCode == 0)) {
      problems.push_back({rule, "rotation Keypress without a key for each direction"});
    }
    if (record.touchMode > kLastTouchMode) {
      problems.push_back({rule, "touch " + std::to_string(record.touchMode) +
                                    " is out of range (0 to " + std::to_string(kLastTouchMode) +
                                    ")"});
    }
    // Noted after the tests, so the catch-all is not reported as standing behind itself. With
    // catch-alls as rules 2 and 4, rules 3 and 4 are both reported against rule 2.
    if (!catchAll && IsCatchAll(record)) catchAll = rule;
  }
  if (!catchAll) {
    problems.push_back({0,
                        "no catch-all rule (both patterns empty): the agent adds the default "
                        "rule (LineVertical, touch AlwaysOff) after the last one"});
  }
  if (leftoverBytes != 0) {
    problems.push_back({0, "the file ends in " + std::to_string(leftoverBytes) +
                               " bytes that are no whole record; readers ignore them"});
  }
  return problems;
}
