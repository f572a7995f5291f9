// The length of each path, pattern, name and title field in the records and
// blocks that the programs share, in UTF-16 units with the terminator: the
// platform's path limit.
#pragma once

#include <cstddef>

inline constexpr size_t kFieldUnits = 260;
