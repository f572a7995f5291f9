// The running agent's status block, read by another process of the same
// user.
#pragma once

#include <windows.h>

#include "AgentStatusBlock.h"

enum class AgentStatusRead {
  Read,
  NoBlock,    // none, none written yet, or none of this layout
  NotAgents,  // a block, not written by the process of the agent's window
};
// Reads the running agent's status.
AgentStatusRead ReadAgentStatus(AgentStatusRecord* record);
