#include "AgentStatusRead_win.h"

#include "Owners_win.h"
#include "Trace_win.h"
#include "TrundleNames.h"
#include "WideText_win.h"

namespace {
const wchar_t* Name() { return win32::Wide(kAgentStatusName); }
}  // namespace

AgentStatusRead ReadAgentStatus(AgentStatusRecord* record) {
  win32::UniqueHandle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, Name()));
  if (!mapping) {
    // No agent runs: no block.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      TRUNDLE_TRACE_FAILURE("OpenFileMappingW", GetLastError());
    }
    return AgentStatusRead::NoBlock;
  }
  win32::UniqueMappedView<const void> view(
      MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, sizeof(AgentStatusBlock)));
  if (!view) {
    TRUNDLE_TRACE_FAILURE("MapViewOfFile", GetLastError());
    return AgentStatusRead::NotAgents;
  }
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(view.Get(), &info, sizeof info) < sizeof info ||
      info.RegionSize < sizeof(AgentStatusBlock) ||
      !ReadStatus(*static_cast<const AgentStatusBlock*>(view.Get()), record)) {
    // Not written yet, or not a status block at all.
    return AgentStatusRead::NoBlock;
  }
  // Whoever made the block first holds the name: it is the agent's only
  // when the agent's window belongs to the process that wrote it.
  HWND agent = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
  DWORD agentProcess = 0;
  if (agent) GetWindowThreadProcessId(agent, &agentProcess);
  if (!agentProcess || agentProcess != record->agentProcessId) return AgentStatusRead::NotAgents;
  return AgentStatusRead::Read;
}
