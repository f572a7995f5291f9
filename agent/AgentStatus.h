// The agent's status block as the text navctl prints.
#pragma once

#include <string>

#include "AgentStatusBlock.h"

// The record as lines of UTF-8 text, as navctl prints them.
std::string FormatAgentStatus(const AgentStatusRecord& record);
