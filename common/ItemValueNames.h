// The names of a record's rotation actions and touch modes, one table each,
// indexed by the enumeration: the rules text's, the decision log's and the
// editor's row text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The rules text's "LineVertical" and so on, or nothing for a value outside
// the enumeration.
std::optional<std::string_view> RotationActionName(uint32_t value);
std::optional<std::string_view> TouchModeName(uint32_t value);

std::optional<uint32_t> RotationActionOfName(std::string_view name);
std::optional<uint32_t> TouchModeOfName(std::string_view name);

// "Ignore, LineVertical, ..." for messages.
std::string_view RotationActionNames();
std::string_view TouchModeNames();

// The decision log's "line-vertical" and so on, or "unknown".
const char* RotationLogName(uint32_t value);
const char* TouchLogName(uint32_t value);

// The editor's row text, "vertical line" and so on, or nothing.
std::optional<std::u16string_view> RotationRowText(uint32_t value);
std::optional<std::u16string_view> TouchRowText(uint32_t value);

constexpr uint32_t kLastRotationAction = 5;
constexpr uint32_t kLastTouchMode = 2;
