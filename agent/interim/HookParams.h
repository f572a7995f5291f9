// Used only until the engine's own HookParams.h is in the tree.
#pragma once

#include <cstdint>

#include "ItemRecord.h"

#pragma pack(push, 1)
struct HookParams {
  uint32_t window;
  char16_t processPath[260];
  char16_t logPath[260];
  ItemRecord item;
};
#pragma pack(pop)
static_assert(sizeof(HookParams) == 2116);
