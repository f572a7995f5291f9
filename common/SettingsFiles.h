// The settings file and its install-time template: a plain sequence of
// ItemRecords in list order.
#pragma once

#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemRecord.h"
#include "TrundleNames.h"

inline constexpr std::u16string_view kSettingsPath = kSettingsFilePath;
inline constexpr std::u16string_view kTemplatePath = kTemplateFilePath;

// Creates the settings file from the template when it is missing; an empty
// settings file when the template is missing too. Reports nothing.
void EnsureSettingsFile(FileAccess& files);

// Every whole record of the file in order; a trailing fragment is ignored.
std::vector<ItemRecord> ReadItemFile(FileAccess& files, std::u16string_view path);
