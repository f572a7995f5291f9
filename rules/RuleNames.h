// The names by which the rules text and the tool's messages call the values
// of a record's rotation action and touch mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// "LineVertical" and so on, or nothing for a value outside the enumeration.
std::optional<std::string_view> RotationActionName(uint32_t value);
std::optional<std::string_view> TouchModeName(uint32_t value);

std::optional<uint32_t> RotationActionOfName(std::string_view name);
std::optional<uint32_t> TouchModeOfName(std::string_view name);

// "Ignore, LineVertical, ..." for messages.
std::string_view RotationActionNames();
std::string_view TouchModeNames();

constexpr uint32_t kLastRotationAction = 5;
constexpr uint32_t kLastTouchMode = 2;
