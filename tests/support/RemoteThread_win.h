// Calls into another process by a thread started there, with the argument
// written into its memory: the way a library is loaded into a program from
// outside when the program has no hook to take it. For the benchmarks'
// baseline and for the tests that show what such a call leaves in a
// program. The process handle needs PROCESS_ALL_ACCESS.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <string>

// The base of the module with this file name in the process, or null.
inline HMODULE ModuleBaseIn(DWORD processId, const wchar_t* fileName) {
  HANDLE snapshot = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && snapshot == INVALID_HANDLE_VALUE; ++attempt) {
    snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER) break;
  }
  if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof entry;
  HMODULE base = nullptr;
  for (BOOL more = Module32FirstW(snapshot, &entry); more && !base;
       more = Module32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szModule, fileName) == 0) base = entry.hModule;
  }
  CloseHandle(snapshot);
  return base;
}

// Runs kernel32's function of that name in the process on a new thread: its
// argument the address of a copy of `size` bytes there, or `value` when
// bytes is null. Waits up to timeoutMs for the thread's end; *exitCode (may
// be null) gets its low 32 bits of result. False when a step failed or the
// thread did not end in time; its memory is then left there.
inline bool RunRemoteThread(HANDLE process, const char* function, const void* bytes, size_t size,
                            uintptr_t value, DWORD timeoutMs, DWORD* exitCode = nullptr) {
  auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), function)));
  if (start == nullptr) return false;
  void* remote = nullptr;
  if (bytes != nullptr) {
    remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr) return false;
    if (!WriteProcessMemory(process, remote, bytes, size, nullptr)) {
      VirtualFreeEx(process, remote, 0, MEM_RELEASE);
      return false;
    }
  }
  void* argument = bytes != nullptr ? remote : reinterpret_cast<void*>(value);
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, argument, 0, nullptr);
  if (thread == nullptr) {
    if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return false;
  }
  const bool ended = WaitForSingleObject(thread, timeoutMs) == WAIT_OBJECT_0;
  DWORD code = 0;
  if (ended) GetExitCodeThread(thread, &code);
  CloseHandle(thread);
  if (!ended) return false;
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  if (exitCode != nullptr) *exitCode = code;
  return true;
}

// LoadLibraryW(path) there; true when it loaded.
inline bool RemoteThreadLoadLibrary(HANDLE process, const std::wstring& path,
                                    DWORD timeoutMs = 10000) {
  DWORD loaded = 0;
  return RunRemoteThread(process, "LoadLibraryW", path.c_str(), (path.size() + 1) * sizeof(wchar_t),
                         0, timeoutMs, &loaded) &&
         loaded != 0;
}

// FreeLibrary(module) there; true when it returned TRUE.
inline bool RemoteThreadFreeLibrary(HANDLE process, HMODULE module, DWORD timeoutMs = 10000) {
  DWORD freed = 0;
  return RunRemoteThread(process, "FreeLibrary", nullptr, 0, reinterpret_cast<uintptr_t>(module),
                         timeoutMs, &freed) &&
         freed != 0;
}
