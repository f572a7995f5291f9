// The agent's status block: a small named shared-memory block that the agent
// rewrites after each decision and that navctl reads. One writer; readers
// copy the record under a sequence counter (odd while a write is under way)
// and retry, so they never see a half-written record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FieldUnits.h"
#include "ItemRecord.h"

inline constexpr char16_t kAgentStatusName[] = u"TrundleAgent_Status";
inline constexpr uint32_t kAgentStatusMagic = 0x54415453;  // "STAT"
inline constexpr uint32_t kAgentStatusVersion = 3;         // 2: agentProcessId; 3: the files
// The agent's log line when another process made the block first.
inline constexpr char kStatusNameTakenText[] =
    "another process holds \"TrundleAgent_Status\": the agent publishes no status";

enum class AgentRunState : uint32_t { Starting, Running, Paused, Reloading, Ended };

// What decided the window in front.
enum class StatusVerdict : uint32_t {
  Nothing,    // no window examined yet
  Row,        // a row governs it
  Excluded,   // no_process.txt names its process
  NoRow,      // no row fits
  NotOpened,  // its process could not be opened
};

// Modes armed for the hooked window.
inline constexpr uint32_t kArmedRotation = 1;  // kNavModeRotation
inline constexpr uint32_t kArmedTouch = 2;     // kNavModeTouch
// Beside the modes: the hooked window is a 32-bit program's, through the helper.
inline constexpr uint32_t kHookedThroughHelper = 0x100;

struct AgentStatusRecord {
  uint32_t runState;  // AgentRunState
  uint32_t verdict;   // StatusVerdict
  uint64_t frontWindow;
  uint32_t frontProcessId;
  uint32_t row;             // the governing row from 0, when verdict is Row
  uint32_t excludedLine;    // when verdict is Excluded
  uint32_t outcome;         // WatchOutcome of the last decision
  uint64_t hookedWindow;    // 0 for none
  uint32_t modesArmed;      // kArmed* bits for hookedWindow, and kHookedThroughHelper
  uint32_t failureStep;     // WatchStep of the last failure, 0 for none
  uint32_t failureOutcome;  // its RemoteOutcome
  uint32_t failureError;    // its error code
  uint64_t failureWindow;
  uint32_t hooks, unhooks, failures, reloads;
  uint32_t items, exclusions;         // as last loaded
  char16_t processName[kFieldUnits];  // lower-cased base name
  char16_t title[kFieldUnits];
  ItemRecord item;           // the governing row's values, when verdict is Row
  uint32_t failureCallStep;  // the RemoteStep of the last failure inside its call
  // The writer's process: readers show the record only when it is the
  // process of the agent's window, not of one that took the block's name.
  uint32_t agentProcessId;
  // The files the agent uses (cut to fit).
  char16_t settingsPath[kFieldUnits];
  char16_t exclusionPath[kFieldUnits];
  char16_t logPath[kFieldUnits];
};

struct AgentStatusBlock {
  uint32_t magic;
  uint32_t version;
  uint32_t size;      // sizeof(AgentStatusBlock)
  uint32_t sequence;  // odd while the record is being written
  AgentStatusRecord record;
};

static_assert(offsetof(AgentStatusRecord, frontWindow) == 8);
static_assert(offsetof(AgentStatusRecord, hookedWindow) == 32);
static_assert(offsetof(AgentStatusRecord, failureWindow) == 56);
static_assert(offsetof(AgentStatusRecord, hooks) == 64);
static_assert(offsetof(AgentStatusRecord, processName) == 88);
static_assert(offsetof(AgentStatusRecord, title) == 608);
static_assert(offsetof(AgentStatusRecord, item) == 1128);
static_assert(offsetof(AgentStatusRecord, agentProcessId) == 2204);
static_assert(offsetof(AgentStatusRecord, settingsPath) == 2208);
static_assert(sizeof(AgentStatusRecord) == 3768);
static_assert(offsetof(AgentStatusBlock, record) == 16);
static_assert(sizeof(AgentStatusBlock) == 3784);

// Writes record into the shared block (the one writer).
void PublishStatus(AgentStatusBlock& block, const AgentStatusRecord& record);
// Copies the record out; false when the block is not the agent's or no
// steady copy could be taken within the tries.
bool ReadStatus(const AgentStatusBlock& block, AgentStatusRecord* record, int tries = 10000);

void SetStatusText(char16_t (&field)[kFieldUnits], std::u16string_view text);
