#include "ItemValueNames.h"

#include <iterator>
#include <string>

#include "ItemRecord.h"

namespace {

struct Names {
  uint32_t value;
  std::string_view rules;
  const char* log;
  std::u16string_view row;
};

template <typename Enum>
constexpr uint32_t V(Enum value) {
  return static_cast<uint32_t>(value);
}

constexpr Names kRotationActions[] = {
    {V(RotationAction::Ignore), "Ignore", "ignore", u"ignore"},
    {V(RotationAction::LineVertical), "LineVertical", "line-vertical", u"vertical line"},
    {V(RotationAction::PageVertical), "PageVertical", "page-vertical", u"vertical page"},
    {V(RotationAction::Keypress), "Keypress", "key", u"key"},
    {V(RotationAction::LineHorizontal), "LineHorizontal", "line-horizontal", u"horizontal line"},
    {V(RotationAction::PageHorizontal), "PageHorizontal", "page-horizontal", u"horizontal page"},
};
constexpr Names kTouchModes[] = {
    {V(TouchMode::AlwaysOff), "AlwaysOff", "always-off", u"off"},
    {V(TouchMode::Switched), "Switched", "switched", u"switched"},
    {V(TouchMode::AlwaysOn), "AlwaysOn", "always-on", u"on"},
};

// Each table is indexed by its enumeration, and ends at its last value.
template <size_t N>
constexpr bool IndexedByValue(const Names (&names)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i].value != i) return false;
  }
  return true;
}
static_assert(IndexedByValue(kRotationActions) && IndexedByValue(kTouchModes));
static_assert(std::size(kRotationActions) == kLastRotationAction + 1);
static_assert(std::size(kTouchModes) == kLastTouchMode + 1);
static_assert(V(RotationAction::PageHorizontal) == kLastRotationAction);
static_assert(V(TouchMode::AlwaysOn) == kLastTouchMode);

template <size_t N>
const Names* Find(const Names (&names)[N], uint32_t value) {
  return value < N ? &names[value] : nullptr;
}

template <size_t N>
std::optional<uint32_t> ValueOf(const Names (&names)[N], std::string_view name) {
  for (const Names& entry : names) {
    if (entry.rules == name) return entry.value;
  }
  return std::nullopt;
}

template <size_t N>
std::string Joined(const Names (&names)[N]) {
  std::string text;
  for (const Names& entry : names) {
    if (!text.empty()) text += ", ";
    text += entry.rules;
  }
  return text;
}

}  // namespace

std::optional<std::string_view> RotationActionName(uint32_t value) {
  if (const Names* names = Find(kRotationActions, value)) return names->rules;
  return std::nullopt;
}
std::optional<std::string_view> TouchModeName(uint32_t value) {
  if (const Names* names = Find(kTouchModes, value)) return names->rules;
  return std::nullopt;
}

std::optional<uint32_t> RotationActionOfName(std::string_view name) {
  return ValueOf(kRotationActions, name);
}
std::optional<uint32_t> TouchModeOfName(std::string_view name) {
  return ValueOf(kTouchModes, name);
}

std::string_view RotationActionNames() {
  static const std::string names = Joined(kRotationActions);
  return names;
}
std::string_view TouchModeNames() {
  static const std::string names = Joined(kTouchModes);
  return names;
}

const char* RotationLogName(uint32_t value) {
  const Names* names = Find(kRotationActions, value);
  return names ? names->log : "unknown";
}
const char* TouchLogName(uint32_t value) {
  const Names* names = Find(kTouchModes, value);
  return names ? names->log : "unknown";
}

std::optional<std::u16string_view> RotationRowText(uint32_t value) {
  if (const Names* names = Find(kRotationActions, value)) return names->row;
  return std::nullopt;
}
std::optional<std::u16string_view> TouchRowText(uint32_t value) {
  if (const Names* names = Find(kTouchModes, value)) return names->row;
  return std::nullopt;
}
