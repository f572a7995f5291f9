// Substring search over UTF-16 text, as the matcher of items and exclusions
// uses it.
#pragma once

#include <string_view>

// Whether pattern occurs in text; an empty pattern occurs everywhere.
bool Contains(std::u16string_view text, std::u16string_view pattern);
