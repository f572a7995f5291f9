// The problems of a list of rules that the tool's check reports: records
// that the editor drops or that can never govern a window, values that do
// nothing, and a list without its catch-all.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ItemRecord.h"

struct RuleProblem {
  size_t rule = 0;  // from 1; 0 for the list as a whole
  std::string message;
};

// leftoverBytes: bytes of a settings file after its last whole record.
std::vector<RuleProblem> CheckRules(const std::vector<ItemRecord>& records,
                                    size_t leftoverBytes = 0);
