// The exclusion file "no_process.txt": how its lines become the
// configuration's exclusion list, and whether it changed since.
#pragma once

#include <string>
#include <string_view>

#include "FileAccess.h"

struct Configuration;

// Reads the file at path into the list held, lower-cased, each pattern with
// its line: every line piece of at least 2 characters (counting its LF) that
// does not start with "#", without its LF. True when the file was read.
bool LoadExclusions(Configuration& config, FileAccess& files, std::u16string_view path);
// Whether the file's stamp differs from the one held, or a file that could
// not be opened when it was read can be opened now.
bool ExclusionFileChanged(const Configuration& config, FileAccess& files);
// Reads the exclusion file at exclusionPath again, in place of the list held,
// when it changed (rewritten, created, removed); true when it did.
bool ReloadExclusionsIfChanged(Configuration& config, FileAccess& files);
