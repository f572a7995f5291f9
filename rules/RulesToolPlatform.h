// What trundlerules takes from the platform it runs on: its files, where it
// is installed, the agent's reload event and its standard streams.
#pragma once

#include "RulesTool.h"

RulesToolEnv PlatformRulesToolEnv();

// Writes env.out to standard output and env.err to standard error, as UTF-8
// bytes unchanged.
void WriteRulesToolOutput(const RulesToolEnv& env);
