// toml++ as every build of the rules takes it, natively, for Windows and for
// the fuzzers alike: parse failures come back as results, not exceptions;
// values nest at most kMaxRulesNesting deep; and its assertions are off. Its
// assertions only restate what the parser checks itself (a text that breaks
// one gets an error with its line); with NDEBUG the library would turn them
// into optimiser assumptions, which such a text would make undefined, so
// NDEBUG is held off while its headers are read.
#pragma once

#include "RulesTextLimits.h"

#define TOML_EXCEPTIONS 0
#define TOML_MAX_NESTED_VALUES 16
#define TOML_ASSERT(expr) static_cast<void>(0)
static_assert(TOML_MAX_NESTED_VALUES == kMaxRulesNesting);

#pragma push_macro("NDEBUG")
#undef NDEBUG
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")
