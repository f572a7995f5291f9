// The Size column's text: bytes up to 1024, then whole K up to 1048576,
// then whole M; remainders are dropped.
#pragma once

#include <cstdint>
#include <string>

std::u16string FormatSize(uint32_t size);
