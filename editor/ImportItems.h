// Import of another settings file, or of a rules text: its records go in
// above the list's last row in file order; its catch-alls are skipped, so the
// list keeps its own. Nothing is saved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemList.h"

// The file the file-open dialog's result names: folder ends with a backslash.
std::u16string ImportPath(std::u16string_view folder, std::u16string_view fileName);

// The records of path that an import stores, in file order: every whole
// record of a settings file, or every record of a rules text that loads, that
// is not a catch-all. None when the file cannot be opened or the text does
// not load; then fault, when given, says why the text does not load, as
// trundlerules check says it ("FILE, line N: ..."), and is empty otherwise.
std::vector<ItemRecord> ImportRecords(FileAccess& files, std::u16string_view path,
                                      std::string* fault = nullptr);

// Stores ImportRecords of path with BeforeLastPosition in one pass (records
// without the marker are dropped as StoreItem drops them); returns the fault.
std::string ImportFile(ItemList& list, FileAccess& files, std::u16string_view path);
