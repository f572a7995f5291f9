// The settings file and its install-time template: a plain sequence of
// ItemRecords in list order.
#pragma once

#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemRecord.h"

inline constexpr std::u16string_view kSettingsPath = u"\\program files\\Trundle\\settings.dss";
inline constexpr std::u16string_view kTemplatePath = u"\\program files\\Trundle\\settings.ins";

// Creates the settings file from the template when it is missing; an empty
// settings file when the template is missing too. Reports nothing.
void EnsureSettingsFile(FileAccess& files);

// Every whole record of the file in order; a trailing fragment is ignored.
std::vector<ItemRecord> ReadItemFile(FileAccess& files, std::u16string_view path);
