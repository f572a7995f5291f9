// The cross-process call against a real second process.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CrossProcess.h"
#include "TargetProcess_win.h"

namespace {

RemoteAddress KernelExport(HANDLE process, const char* name) {
  FARPROC local = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
  return RemoteAddressOf(process, reinterpret_cast<const void*>(local));
}

class CrossProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(target_.Started()); }
  HANDLE Process() { return target_.Process(); }

  TargetProcess target_;
};

TEST_F(CrossProcessTest, CopiesTheArgumentBlockAndReturnsTheResult) {
  const RemoteAddress length = KernelExport(Process(), "lstrlenW");
  ASSERT_NE(0u, length);
  uintptr_t result = 0;
  const wchar_t text[] = L"remote text";
  ASSERT_TRUE(CallInProcess(Process(), length, text, sizeof text, &result));
  EXPECT_EQ(11u, result);
}

TEST_F(CrossProcessTest, ReturnsAllSixtyFourBitsOfAPointer) {
  // The program's own base lies above 4 GB, so a 32-bit exit code would cut it.
  const HMODULE base = RemoteModuleHandle(Process(), L"engine_target.exe");
  ASSERT_NE(nullptr, base);
  EXPECT_GT(reinterpret_cast<uintptr_t>(base), uintptr_t{0xFFFFFFFF});
  uintptr_t result = 0;
  ASSERT_TRUE(
      CallInProcessWithValue(Process(), KernelExport(Process(), "GetModuleHandleW"), 0, &result));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(base), result);
}

TEST_F(CrossProcessTest, LoadsAndFreesALibrary) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring path = std::wstring(system) + L"\\mpr.dll";
  ASSERT_EQ(nullptr, RemoteModuleHandle(Process(), L"mpr.dll"));

  const HMODULE module = RemoteLoadLibrary(Process(), path.c_str());
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(module, RemoteModuleHandle(Process(), L"mpr.dll"));

  EXPECT_TRUE(RemoteFreeLibrary(Process(), module));
  EXPECT_EQ(nullptr, RemoteModuleHandle(Process(), L"mpr.dll"));
}

TEST_F(CrossProcessTest, ReportsFailures) {
  EXPECT_EQ(nullptr, RemoteLoadLibrary(Process(), L"C:\\no such folder\\none.dll"));
  EXPECT_FALSE(RemoteFreeLibrary(Process(), nullptr));
  EXPECT_FALSE(CallInProcessWithValue(Process(), 0, 0, nullptr));
  EXPECT_FALSE(CallInProcess(Process(), KernelExport(Process(), "lstrlenW"), nullptr, 4, nullptr));
  const HMODULE kernel = RemoteModuleHandle(Process(), L"kernel32.dll");
  EXPECT_EQ(0u, RemoteProcAddress(Process(), kernel, "NoSuchExport"));
}

TEST_F(CrossProcessTest, ACallThatOverrunsItsTimeIsAFailure) {
  EXPECT_FALSE(
      CallInProcessWithValue(Process(), KernelExport(Process(), "Sleep"), 3000, nullptr, 100));
  // The target keeps working.
  uintptr_t result = 0;
  const wchar_t text[] = L"ok";
  EXPECT_TRUE(
      CallInProcess(Process(), KernelExport(Process(), "lstrlenW"), text, sizeof text, &result));
  EXPECT_EQ(2u, result);
}

}  // namespace
