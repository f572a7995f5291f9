/*
 * Translates rotation actions and touch modes between number and name through two tables, in which
 * a value is the index of its name. Two templates do the lookup in either direction, and the
 * public functions only pick the table.
 */
#include "RuleNames.h"

#include <iterator>

#include "ItemRecord.h"

namespace {

// Position is meaning: Keypress stands at index 3 and so names value 3.
constexpr std::string_view kRotationActions[] = {"Ignore",   "LineVertical",   "PageVertical",
                                                 "Keypress", "LineHorizontal", "PageHorizontal"};
constexpr std::string_view kTouchModes[] = {"AlwaysOff", "Switched", "AlwaysOn"};

// These stop the build when a table's length, its limit and the enumeration's last value disagree.
// The order of the names is not checked.
static_assert(std::size(kRotationActions) == kLastRotationAction + 1);
static_assert(std::size(kTouchModes) == kLastTouchMode + 1);
static_assert(static_cast<uint32_t>(RotationAction::PageHorizontal) == kLastRotationAction);
static_assert(static_cast<uint32_t>(TouchMode::AlwaysOn) == kLastTouchMode);

template <size_t N>
std::optional<std::string_view> NameOf(const std::string_view (&names)[N], uint32_t value) {
  if (value >= N) return std::nullopt;
  return names[value];
}

template <size_t N>
std::optional<uint32_t> ValueOf(const std::string_view (&names)[N], std::string_view name) {
  for (uint32_t i = 0; i < N; ++i) {
    if (names[i] == name) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> RotationActionName(uint32_t value) {
  return NameOf(kRotationActions, value);
}
std::optional<std::string_view> TouchModeName(uint32_t value) { return NameOf(kTouchModes, value); }

std::optional<uint32_t> RotationActionOfName(std::string_view name) {
  return ValueOf(kRotationActions, name);
}
std::optional<uint32_t> TouchModeOfName(std::string_view name) {
  return ValueOf(kTouchModes, name);
}

std::string_view RotationActionNames() {
  // Written out apart from the table, so a change to kRotationActions has to be repeated here.
  return "Ignore, LineVertical, PageVertical, Keypress, LineHorizontal, PageHorizontal";
}
std::string_view TouchModeNames() { return "AlwaysOff, Switched, AlwaysOn"; }
