// The settings file and its install-time template: a plain sequence of
// ItemRecords in list order.
#pragma once

#include <memory_resource>
#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemRecord.h"

// Creates the settings file as a copy of source (the template, or the rules
// an earlier version kept in the install folder) when it is missing; an
// empty settings file when the source is missing too. Reports nothing.
void EnsureSettingsFile(FileAccess& files, std::u16string_view settings,
                        std::u16string_view source);

// Copies from to to, byte for byte, unless to exists or from cannot be
// read; false when nothing was copied.
bool CopyWhenMissing(FileAccess& files, std::u16string_view from, std::u16string_view to);

// Every whole record of the file in order; a trailing fragment is ignored.
std::vector<ItemRecord> ReadItemFile(FileAccess& files, std::u16string_view path);
// The same into records (emptied first), which keep their memory resource;
// throws std::bad_alloc when that runs out.
void ReadItemFile(FileAccess& files, std::u16string_view path,
                  std::pmr::vector<ItemRecord>& records);
