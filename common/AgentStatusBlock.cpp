#include "AgentStatusBlock.h"

#include <cstring>

void PublishStatus(AgentStatusBlock& block, const AgentStatusRecord& record) {
  uint32_t sequence = __atomic_load_n(&block.sequence, __ATOMIC_RELAXED);
  __atomic_store_n(&block.sequence, sequence + 1, __ATOMIC_RELAXED);
  __atomic_thread_fence(__ATOMIC_RELEASE);
  std::memcpy(&block.record, &record, sizeof record);
  block.size = sizeof block;
  block.version = kAgentStatusVersion;
  block.magic = kAgentStatusMagic;
  __atomic_store_n(&block.sequence, sequence + 2, __ATOMIC_RELEASE);
}

bool ReadStatus(const AgentStatusBlock& block, AgentStatusRecord* record, int tries) {
  for (int i = 0; i < tries; ++i) {
    uint32_t before = __atomic_load_n(&block.sequence, __ATOMIC_ACQUIRE);
    if (before & 1) continue;
    std::memcpy(record, &block.record, sizeof *record);
    bool ours = block.magic == kAgentStatusMagic && block.version == kAgentStatusVersion &&
                block.size == sizeof block;
    __atomic_thread_fence(__ATOMIC_ACQUIRE);
    if (__atomic_load_n(&block.sequence, __ATOMIC_RELAXED) != before) continue;
    return ours && before != 0;
  }
  return false;
}

void SetStatusText(char16_t (&field)[kFieldUnits], std::u16string_view text) {
  size_t n = text.size() < kFieldUnits - 1 ? text.size() : kFieldUnits - 1;
  if (n) std::memcpy(field, text.data(), n * sizeof(char16_t));
  std::memset(field + n, 0, (kFieldUnits - n) * sizeof(char16_t));
}
