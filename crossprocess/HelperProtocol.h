// The agent's requests to the 32-bit helper and the helper's answers: one
// fixed-size record each way over a message pipe. The helper does for a
// 32-bit program what the agent's own hook calls do for a 64-bit one
// (EngineHolds_win.h), and answers with the same RemoteStatus.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HookParams.h"
#include "RemoteStatus.h"

inline constexpr uint32_t kHelperRequestMagic = 0x51523354;  // "T3RQ"
inline constexpr uint32_t kHelperAnswerMagic = 0x41523354;   // "T3RA"

enum class HelperCall : uint32_t {
  Hook = 1,        // params; kHelperLoad, kHelperUnhookFirst
  Unhook = 2,      // kHelperRelease
  FreeEngine = 3,  // lets the engine go without an unhook
  Forget = 4,      // the agent let go of the process: its hook goes
};

enum HelperFlag : uint32_t {
  kHelperLoad = 1,         // Hook: the engine is to be loaded (the agent holds no module)
  kHelperUnhookFirst = 2,  // Hook: UnsetForWindow before SetForWindow
  kHelperRelease = 4,      // Unhook: the engine is let go too
};
inline constexpr uint32_t kHelperFlags = kHelperLoad | kHelperUnhookFirst | kHelperRelease;

#pragma pack(push, 1)
struct HelperRequest {
  uint32_t magic;
  uint32_t call;       // HelperCall
  uint32_t processId;  // the target; the helper opens it itself
  uint32_t flags;      // HelperFlag bits
  HookParams params;   // Hook only
};

struct HelperAnswer {
  uint32_t magic;
  uint8_t outcome;  // RemoteOutcome
  uint8_t step;     // RemoteStep
  uint16_t hooked;  // Hook: SetForWindow returned non-zero
  uint32_t error;
  uint64_t module;  // Hook: the engine's hold in the process, 0 for none
};
#pragma pack(pop)

static_assert(sizeof(HelperRequest) == 16 + kHookParamsSize);
static_assert(sizeof(HelperAnswer) == 20);

HelperRequest MakeHelperRequest(HelperCall call, uint32_t processId, uint32_t flags);
HelperAnswer MakeHelperAnswer(const RemoteStatus& status, bool hooked, uint64_t module);

// Checks bytes read from the channel: exactly one record of the right
// magic with known values. False for anything else, which is not acted on.
bool ReadHelperRequest(const void* bytes, size_t size, HelperRequest* request);
bool ReadHelperAnswer(const void* bytes, size_t size, HelperAnswer* answer);

inline RemoteStatus AnswerStatus(const HelperAnswer& answer) {
  return RemoteStatus{static_cast<RemoteOutcome>(answer.outcome),
                      static_cast<RemoteStep>(answer.step), answer.error};
}
