// Writing the item list to the settings file. The records go to a temporary
// file beside it, which replaces the settings file only once every record is
// written and stored, so a failed save leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemRecord.h"

enum class SaveResult {
  Saved,
  CreateFailed,  // "Error creating save file!"
  WriteFailed,   // "Error writing file!"
};

// The temporary file that a save of path writes first.
std::u16string SaveTemporaryPath(std::u16string_view path);

SaveResult SaveItemFile(FileAccess& files, std::u16string_view path,
                        const std::vector<ItemRecord>& records);
