// Reading the item dialog's fields and checking them on OK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ItemRecord.h"

// White space as the platform's character classification has it.
bool IsSpaceUnit(char16_t c);
std::u16string_view TrimSpaces(std::u16string_view text);

// A pattern box's text as stored: trimmed; empty when it begins with "<"
// (the "<any ...>" entries and the pickers' error entries) or is longer
// than 259 characters.
std::u16string PatternFromBox(std::u16string_view text);

// The number at the start of the trimmed text, base 10: an optional sign,
// then digits up to the first other character; no digits give 0. Wraps
// modulo 2^32.
uint32_t LeadingNumber(std::u16string_view text);

enum class ItemCheck {
  Ok,
  NeedPattern,   // "Please select a process and/or window!"
  NeedBothKeys,  // "Please select both keys for keypress emulate mode!"
};

// The OK checks on a record whose patterns and rotation are filled in.
ItemCheck CheckItem(const ItemRecord& record, bool catchAll);

// "%X|%08X" of a key's code and data, as the key fields show them.
std::u16string KeyText(uint32_t code, uint32_t data);
// "%u".
std::u16string DecimalText(uint32_t value);
