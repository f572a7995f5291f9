// A window kept within its monitor's work area (the screen less the task
// bar): moved inside it, and made smaller where it is larger.
#pragma once

#include "ClientRect.h"

inline ClientRect FitInside(const ClientRect& frame, const ClientRect& work) {
  int32_t width = frame.width() < work.width() ? frame.width() : work.width();
  int32_t height = frame.height() < work.height() ? frame.height() : work.height();
  int32_t left = frame.left;
  int32_t top = frame.top;
  if (left + width > work.right) left = work.right - width;
  if (top + height > work.bottom) top = work.bottom - height;
  if (left < work.left) left = work.left;
  if (top < work.top) top = work.top;
  return ClientRect{left, top, left + width, top + height};
}
