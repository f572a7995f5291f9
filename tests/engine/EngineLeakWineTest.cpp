// The engine leaves a program as it found it: hooking and unhooking a
// window of another program, with the library loaded and freed each time,
// as the agent does when the user switches between programs.
#include <windows.h>
#include <gtest/gtest.h>
#include <winternl.h>

#include <vector>

#include "CrossProcess_win.h"
#include "EngineHarness_win.h"
#include "TargetProcess_win.h"

namespace {

// One hook cycle of the agent in another process; false when a step failed.
bool HookCycle(HANDLE process, HWND window) {
  HMODULE engine = nullptr;
  if (!RemoteLoadLibrary(process, EnginePath().c_str(), &engine)) {
    return false;
  }
  RemoteAddress set = 0;
  RemoteAddress unset = 0;
  const HookParams params =
      MakeHookParams(window, MakeItem(RotationAction::LineVertical, TouchMode::AlwaysOn, 30));
  uintptr_t previous = 0;
  uintptr_t restored = 0;
  const bool hooked = RemoteProcAddress(process, engine, "SetForWindow", &set) &&
                      RemoteProcAddress(process, engine, "UnsetForWindow", &unset) &&
                      CallInProcess(process, set, &params, sizeof params, &previous) &&
                      previous != 0 && CallInProcess(process, unset, nullptr, 0, &restored);
  return RemoteFreeLibrary(process, engine) && hooked;
}

// The process's handles, counted in the system's handle list:
// GetProcessHandleCount answers 0 for every process under this Wine.
DWORD HandleCount(DWORD processId) {
  struct Entry {
    ULONG processId;
    UCHAR type;
    UCHAR flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
  };
  struct List {
    ULONG count;
    Entry entries[1];
  };
  using Query = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
  constexpr ULONG kSystemHandleInformation = 16;
  constexpr NTSTATUS kLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
  const auto query = reinterpret_cast<Query>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation"));
  std::vector<char> buffer(1 << 20);
  ULONG length = 0;
  NTSTATUS status;
  while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                         &length)) == kLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) {
    return 0;
  }
  const auto* list = reinterpret_cast<const List*>(buffer.data());
  DWORD count = 0;
  for (ULONG i = 0; i < list->count; ++i) {
    count += list->entries[i].processId == processId ? 1 : 0;
  }
  return count;
}

TEST(EngineLeaks, AHundredHookCyclesLeaveTheProgramsHandleCountFlat) {
  TargetProcess target;
  ASSERT_TRUE(target.Started());
  const DWORD processId = GetProcessId(target.Process());
  const DWORD before = HandleCount(processId);
  ASSERT_NE(0u, before);
  for (int cycle = 0; cycle < 100; ++cycle) {
    ASSERT_TRUE(HookCycle(target.Process(), target.Window())) << "cycle " << cycle;
  }
  const DWORD after = HandleCount(processId);
  RecordProperty("handles_before", static_cast<int>(before));
  RecordProperty("handles_after", static_cast<int>(after));
  EXPECT_LE(after, before + 5) << "before " << before << ", after " << after;
  HMODULE left = nullptr;
  EXPECT_TRUE(RemoteModuleHandle(target.Process(), EnginePath().c_str(), &left));
  EXPECT_EQ(nullptr, left);
}

}  // namespace
