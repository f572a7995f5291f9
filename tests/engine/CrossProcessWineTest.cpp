// The cross-process call against a real second process.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "CrossProcess_win.h"
#include "TargetProcess_win.h"

namespace {

// Finds the export in this process and has RemoteAddressOf turn it into the address valid in the
// other one. The address starts as 0, which the tests check for before they rely on it.
RemoteAddress KernelExport(HANDLE process, const char* name) {
  FARPROC local = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
  RemoteAddress address = 0;
  RemoteAddressOf(process, reinterpret_cast<const void*>(local), &address);
  return address;
}

// A module that is not loaded comes back as null, and the look-up must still succeed; only a
// look-up that fails counts against the test.
HMODULE ModuleThere(HANDLE process, const wchar_t* name) {
  HMODULE module = nullptr;
  EXPECT_TRUE(RemoteModuleHandle(process, name, &module));
  return module;
}

// Each test gets a target process of its own, so one that stalls or ends its target does not
// disturb the next. The assertion in SetUp keeps a test from running without one.
class CrossProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_target.Started()); }
  HANDLE Process() { return m_target.Process(); }

  TargetProcess m_target;
};

TEST_F(CrossProcessTest, CopiesTheArgumentBlockAndReturnsTheResult) {
  const RemoteAddress length = KernelExport(Process(), "lstrlenW");
  ASSERT_NE(0u, length);
  uintptr_t result = 0;
  const wchar_t text[] = L"remote text";
  // sizeof text includes the terminating zero, which lstrlenW needs in the copied block to stop
  // after 11 characters.
  ASSERT_TRUE(CallInProcess(Process(), length, text, sizeof text, &result));
  EXPECT_EQ(11u, result);
}

TEST_F(CrossProcessTest, ReturnsAllSixtyFourBitsOfAPointer) {
  // The program's own base lies above 4 GB, so a 32-bit exit code would cut it.
  const HMODULE base = ModuleThere(Process(), L"engine_target.exe");
  ASSERT_NE(nullptr, base);
  EXPECT_GT(reinterpret_cast<uintptr_t>(base), uintptr_t{0xFFFFFFFF});
  uintptr_t result = 0;
  // The 0 is passed as the argument itself, not as a pointer to a copied block. GetModuleHandleW
  // answers a null name with the base of the program, the same value as found above.
  ASSERT_TRUE(
      CallInProcessWithValue(Process(), KernelExport(Process(), "GetModuleHandleW"), 0, &result));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(base), result);
}

TEST_F(CrossProcessTest, LoadsAndFreesALibrary) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring path = std::wstring(system) + L"\\mpr.dll";
  // The library must not be loaded yet: with a reference already held, the free below would only
  // lower the count and the module would stay.
  ASSERT_EQ(nullptr, ModuleThere(Process(), L"mpr.dll"));

  HMODULE module = nullptr;
  ASSERT_TRUE(RemoteLoadLibrary(Process(), path.c_str(), &module));
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(module, ModuleThere(Process(), L"mpr.dll"));

  EXPECT_TRUE(RemoteFreeLibrary(Process(), module));
  EXPECT_EQ(nullptr, ModuleThere(Process(), L"mpr.dll"));
}

// Each failure says which step failed.
TEST_F(CrossProcessTest, ReportsFailuresWithTheirStep) {
  struct Case {
    const char* what;
    RemoteStatus status;
    RemoteStep step;
  };
  HMODULE none = nullptr;
  RemoteAddress address = 0;
  // The calls are all made, in this order, while the list is being built; the loop body only looks
  // at their results. A missing library fails in the Call step because the call did run and
  // returned no module, while the three cases with nothing valid to call or copy are refused at
  // Start.
  for (const Case& c : {
           Case{"library missing",
                RemoteLoadLibrary(Process(), L"C:\\no such folder\\none.dll", &none),
                RemoteStep::Call},
           Case{"free of no module", RemoteFreeLibrary(Process(), nullptr), RemoteStep::Start},
           Case{"call of address 0", CallInProcessWithValue(Process(), 0, 0, nullptr),
                RemoteStep::Start},
           Case{"argument missing",
                CallInProcess(Process(), KernelExport(Process(), "lstrlenW"), nullptr, 4, nullptr),
                RemoteStep::Start},
           Case{"no such export",
                RemoteProcAddress(Process(), ModuleThere(Process(), L"kernel32.dll"),
                                  "NoSuchExport", &address),
                RemoteStep::ExportLookUp},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RemoteOutcome::Failed, c.status.outcome) << RemoteOutcomeName(c.status.outcome);
    EXPECT_EQ(c.step, c.status.step) << RemoteStepName(c.status.step);
  }
  // The failed load must not have written a module.
  EXPECT_EQ(nullptr, none);
}

TEST_F(CrossProcessTest, ACallThatOverrunsItsTimeTimesOutAndTheProcessIsLeftToFinish) {
  const RemoteAddress length = KernelExport(Process(), "lstrlenW");
  const RemoteAddress sleep = KernelExport(Process(), "Sleep");
  // The call sleeps for 1500 ms but is given only 100 ms, so it is abandoned with most of the
  // sleep still ahead.
  RemoteStatus status = CallInProcessWithValue(Process(), sleep, 1500, nullptr, 100);
  EXPECT_EQ(RemoteOutcome::TimedOut, status.outcome) << RemoteOutcomeName(status.outcome);
  // Until the abandoned call ends, the process counts as not answering...
  uintptr_t result = 0;
  const wchar_t text[] = L"ok";
  // Starts about 100 ms into the sleep and waits 100 ms at most, so it gives up well before the
  // sleep is over.
  EXPECT_EQ(RemoteOutcome::TimedOut,
            CallInProcess(Process(), length, text, sizeof text, &result, 100).outcome);
  // ...and afterwards it works on.
  ULONGLONG deadline = GetTickCount64() + 10000;
  RemoteStatus later;
  // Tries at least once, and goes on until a call is done or 10 seconds have passed.
  do {
    later = CallInProcess(Process(), length, text, sizeof text, &result);
  } while (!later.done() && GetTickCount64() < deadline);
  EXPECT_TRUE(later.done()) << RemoteOutcomeName(later.outcome);
  EXPECT_EQ(2u, result);
}

TEST_F(CrossProcessTest, EndedProcessIsGone) {
  const RemoteAddress length = KernelExport(Process(), "lstrlenW");
  ASSERT_NE(0u, length);
  // The export was looked up while the process still ran. TerminateProcess only begins the ending,
  // so the wait is needed before the call can count on a process that is gone.
  TerminateProcess(Process(), 3);
  WaitForSingleObject(Process(), 10000);
  const wchar_t text[] = L"x";
  RemoteStatus status = CallInProcess(Process(), length, text, sizeof text, nullptr);
  EXPECT_EQ(RemoteOutcome::ProcessGone, status.outcome) << RemoteOutcomeName(status.outcome);
}

// Loading a library and calling its exports: one remote thread.
TEST_F(CrossProcessTest, ProgramLoadsALibraryAndCallsItsExportInOneRun) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring path = std::wstring(system) + L"\\mpr.dll";
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  RemoteProgram program;
  // The loaded module becomes what Module() stands for in the later steps, and a result of zero
  // would end the program here.
  int load = program.CallHere(GetProcAddress(kernel, "LoadLibraryW"), program.Text(path.c_str()),
                              {}, RemoteProgram::kSetsModule | RemoteProgram::kStopOnZero);
  // No such export exists, so this step returns 0. It does not carry kStopOnZero, so the program
  // goes on.
  program.CallHere(GetProcAddress(kernel, "GetProcAddress"), RemoteProgram::Module(),
                   program.Text("NoSuchExport"));
  // Calls the address that the step before returned, here 0. The step counts as run, with the
  // result 0.
  int skipped = program.CallReturned(RemoteProgram::Number(1));
  int free = program.CallHere(GetProcAddress(kernel, "FreeLibrary"), RemoteProgram::Module());
  ASSERT_TRUE(RunInProcess(Process(), program));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(program.module()), program.Result(load));
  EXPECT_NE(0u, program.module());
  EXPECT_TRUE(program.Ran(skipped));
  EXPECT_EQ(0u, program.Result(skipped)) << "a call of no address is skipped";
  EXPECT_NE(0u, program.Result(free));
  // The program's last step freed what its first step loaded, so nothing stays behind.
  EXPECT_EQ(nullptr, ModuleThere(Process(), L"mpr.dll"));

  // A load that fails stops the program.
  RemoteProgram failing;
  failing.CallHere(GetProcAddress(kernel, "LoadLibraryW"),
                   failing.Text(L"C:\\no such folder\\none.dll"), {},
                   RemoteProgram::kSetsModule | RemoteProgram::kStopOnZero);
  int after = failing.CallHere(GetProcAddress(kernel, "FreeLibrary"), RemoteProgram::Module());
  // The run itself succeeds even though the load failed: stopping early is an ordinary end, seen
  // only in the module and in Ran. A step after the stop has not run, unlike the skipped one
  // above.
  ASSERT_TRUE(RunInProcess(Process(), failing));
  EXPECT_EQ(0u, failing.module());
  EXPECT_FALSE(failing.Ran(after));
}

}  // namespace
