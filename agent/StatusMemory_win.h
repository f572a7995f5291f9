// The status block as a named file mapping of the agent's, which only the
// same user's processes may open, and only to read it.
#pragma once

#include <windows.h>

#include "AgentReporter.h"
#include "AgentStatusBlock.h"
#include "Owners_win.h"

// What the agent grants its own user: map, read and query (the creating
// handle has write access of its own).
inline constexpr DWORD kStatusUserAccess = SECTION_MAP_READ | SECTION_QUERY | READ_CONTROL;

class StatusMemory : public StatusSink {
 public:
  StatusMemory() = default;
  StatusMemory(const StatusMemory&) = delete;
  StatusMemory& operator=(const StatusMemory&) = delete;

  enum class Created { Made, Taken, Failed };
  // Makes the block; the agent runs without one it could not make, or whose
  // name another process holds (Taken).
  Created Create();
  void Publish(const AgentStatusRecord& record) override;

 private:
  win32::UniqueHandle m_mapping;
  win32::UniqueMappedView<AgentStatusBlock> m_block;
};
