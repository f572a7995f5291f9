// Lower-casing by simple case mapping over the Basic Multilingual Plane, the
// same in every build.
#pragma once

#include <string>
#include <string_view>

char16_t ToLowerUnit(char16_t c);
std::u16string ToLower(std::u16string_view text);
