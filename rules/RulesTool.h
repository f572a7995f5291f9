// The commands of trundlerules over the portable core: dump, load, check and
// match. What differs by platform comes in through RulesToolEnv.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FileAccess.h"

struct RulesToolEnv {
  FileAccess& files;
  // A path given on the command line as files takes it.
  std::function<std::u16string(std::u16string_view)> argumentPath;
  std::u16string defaultSettings;    // the user's settings.dss
  std::u16string defaultExclusions;  // the user's no_process.txt
  // Sets "Trundle_Settings" when the file written is the one the agent
  // reads; false when it is another, or no agent or editor has the event.
  std::function<bool(std::u16string_view written)> signalSettings;
  std::string out;  // standard output
  std::string err;  // standard error
};

// The exit codes.
constexpr int kRulesOk = 0;
constexpr int kRulesProblems = 1;  // check found problems
constexpr int kRulesFailed =
    2;  // bad arguments, a file unread or unwritten, text that does not load

int RunRulesTool(const std::vector<std::u16string>& args, RulesToolEnv& env);
