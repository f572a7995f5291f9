// The paths of the running Trundle program: its own folder and the current
// user's known application-data folders, asked of the shell once.
#pragma once

#include "TrundlePaths.h"

const TrundlePaths& ThisProgramPaths();
// The paths of a Trundle program at programPath run by the current user.
TrundlePaths PathsOfProgram(std::u16string_view programPath);
