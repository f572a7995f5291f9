// The engine's tests run where the engine does: the 32-bit build's test
// programs and target program run 32-bit beside the 64-bit system (under
// WoW64), the 64-bit build's natively.
#include <windows.h>
#include <gtest/gtest.h>

#include "TargetProcess_win.h"

namespace {

bool RunsUnderWow64(HANDLE process) {
  BOOL wow64 = FALSE;
  EXPECT_TRUE(IsWow64Process(process, &wow64)) << GetLastError();
  return wow64 != FALSE;
}

TEST(ProgramKind, TheTestAndItsTargetAreOfTheBuildsKind) {
  const bool build32 = sizeof(void*) == 4;
  EXPECT_EQ(build32, RunsUnderWow64(GetCurrentProcess()));
  TargetProcess target;
  ASSERT_TRUE(target.Started());
  EXPECT_EQ(build32, RunsUnderWow64(target.Process()));
}

}  // namespace
