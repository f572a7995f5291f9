// The block the agent hands to SetForWindow inside the target process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FieldUnits.h"
#include "ItemRecord.h"

#pragma pack(push, 1)
struct HookParams {
  uint32_t window;  // the window's handle value; handles keep their value in 32 bits
  char16_t processPath[kFieldUnits];  // the target's executable; not read by the engine
  char16_t logPath[kFieldUnits];      // the agent's path ending in "log"; not read
  ItemRecord item;
};
#pragma pack(pop)

constexpr size_t kHookParamsSize = 2116;
static_assert(sizeof(HookParams) == kHookParamsSize, "HookParams is 2116 bytes");
static_assert(offsetof(HookParams, window) == 0);
static_assert(offsetof(HookParams, processPath) == 4);
static_assert(offsetof(HookParams, logPath) == 524);
static_assert(offsetof(HookParams, item) == 1044);

// A handle value travels as its low 32 bits and is sign-extended on the way back.
inline uint32_t HandleValueToField(uintptr_t handle) { return static_cast<uint32_t>(handle); }
inline uintptr_t HandleValueFromField(uint32_t field) {
  return static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<int32_t>(field)));
}
