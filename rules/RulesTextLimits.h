// The most a rules text may hold, checked before the TOML parser reads it:
// the parser recurses once per part of a dotted key and per nested value,
// and holds every value of the text in memory at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "RulesText.h"

// The file's bytes: a dump of 100,000 rules takes about 25 MB.
constexpr size_t kMaxRulesTextBytes = 64 * 1024 * 1024;
// One line's bytes: the longest a dumped rule writes is under 3 KB.
constexpr size_t kMaxRulesTextLineBytes = 64 * 1024;
// The parts of one dotted key, as in a.b.c; a rules text needs one.
constexpr size_t kMaxRulesKeyParts = 16;
// Arrays and inline tables in each other, the values in them included.
constexpr size_t kMaxRulesNesting = 16;
// Rules in one text: far more than any list (the editor keeps 100,000 with
// ease), and few enough that the settings file stays under about 1 GB.
constexpr size_t kMaxRules = 1000000;

// 1234567 as "1,234,567".
std::string WithThousands(size_t value);

// The messages of the file's size, of the nesting that the parser itself
// bounds, and of the rule count.
std::string TooLargeMessage();
std::string TooDeepMessage();
std::string TooManyRulesMessage();

// The first limit that a text in UTF-8 passes, with its line: a line's
// length, a dotted key's parts, or the count of rules (tables begun by a
// [[...]] header or an opening brace, counted outside strings and comments:
// the count of rules of every text that loads).
std::optional<RulesTextError> CheckRulesTextLimits(std::string_view utf8);
