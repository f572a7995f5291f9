// Import of another settings file: its records go in above the list's last
// row in file order; its catch-alls are skipped, so the list keeps its own.
// Nothing is saved.
#pragma once

#include <string>
#include <string_view>

#include "FileAccess.h"
#include "ItemList.h"

// The file the file-open dialog's result names: folder ends with a backslash.
std::u16string ImportPath(std::u16string_view folder, std::u16string_view fileName);

// Stores every whole record of path that is not a catch-all with
// BeforeLastPosition (records without the marker are dropped by StoreItem).
// A file that cannot be opened adds nothing.
void ImportFile(ItemList& list, FileAccess& files, std::u16string_view path);
