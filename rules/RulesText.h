// The settings file as TOML text: a comment header, then one [[rule]] table
// per record in file order with every field by name. Text made by
// RulesToText loads back to the same bytes, those behind a pattern's
// terminator included.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ItemRecord.h"

struct RulesTextError {
  size_t line = 0;  // from 1; 0 when no line is to blame
  std::string message;
};

struct ParsedRules {
  std::vector<ItemRecord> records;
  std::vector<size_t> lines;            // the line of each record's table
  std::optional<RulesTextError> error;  // no records then
};

// leftoverBytes: how many bytes the settings file held after its last whole
// record; the header says they were left out.
std::string RulesToText(const std::vector<ItemRecord>& records, size_t leftoverBytes = 0);

// Units as the text writes them: a quoted string, or an array of the units
// when they hold a lone surrogate.
std::string QuotedUnits(std::u16string_view units);

// "1 rule", "2 rules".
std::string Counted(size_t count, std::string_view noun);

// The lines of one record's fields, "name = value\n" each, as in the text.
std::string RuleFieldsText(const ItemRecord& record);

// The records of a text in UTF-8 (a byte-order mark is skipped) or in
// UTF-16LE with its byte-order mark. Fields left out take the default
// record's values; an unknown key, a value of the wrong type or out of its
// field's range, or text that is not TOML gives the error with its line.
ParsedRules RulesFromText(std::string_view text);
