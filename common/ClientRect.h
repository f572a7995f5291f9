// A rectangle in a window's client pixels (left, top, right, bottom; signed
// 32-bit each), for the portable layouts the Win32 shells then apply.
#pragma once

#include <cstdint>

struct ClientRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool operator==(const ClientRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
