// Whether another process is a 32-bit program under WOW64 on 64-bit
// Windows: IsWow64Process2 where the system has it, IsWow64Process before.
#pragma once

#include <windows.h>

namespace win32 {

// True when the process is a 32-bit program on a 64-bit system; false for
// a program of the system's own kind and when it cannot be told.
inline bool IsWow64Program(HANDLE process) {
  using Wow64Process2 = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  static const auto second = reinterpret_cast<Wow64Process2>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process2")));
  if (second != nullptr) {
    USHORT processMachine = IMAGE_FILE_MACHINE_UNKNOWN;
    USHORT nativeMachine = IMAGE_FILE_MACHINE_UNKNOWN;
    if (second(process, &processMachine, &nativeMachine)) {
      return processMachine != IMAGE_FILE_MACHINE_UNKNOWN;
    }
  }
  BOOL wow64 = FALSE;
  return IsWow64Process(process, &wow64) && wow64;
}

// True when this program is 64-bit and the process 32-bit: the process is
// reached through the 32-bit helper.
inline bool IsNarrowerThanThis(HANDLE process) {
  return sizeof(void*) == 8 && IsWow64Program(process);
}

}  // namespace win32
