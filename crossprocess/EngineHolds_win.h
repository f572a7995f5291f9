// The engine's hooks in other programs, one per program, as the agent holds
// them for programs of its own kind and the 32-bit helper for 32-bit ones.
// A program is named by the caller's key (the agent's process handle, the
// helper's process id); its hook moves to another thread of the program
// with the window, and goes when the program is forgotten, its engine freed
// or released, or when it does not answer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "EngineHook_win.h"

// How long a program may take to answer one request before it is left
// alone. A hook move makes at most two requests.
inline constexpr DWORD kRemoteCallTimeoutMs = 2000;

class EngineHolds {
 public:
  // With load, the engine at enginePath is loaded there by a new hook and
  // *module is its hold (0 when that failed), and UnsetForWindow runs first
  // (an engine that was there already may still have a window hooked);
  // without, UnsetForWindow first only when unhookFirst. Then SetForWindow
  // with params; *hooked tells whether it returned non-zero.
  RemoteStatus Hook(uint64_t key, HANDLE process, const wchar_t* enginePath, bool load,
                    bool unhookFirst, const HookParams& params, uint64_t* module, bool* hooked,
                    DWORD timeoutMs);
  // UnsetForWindow, then with release the engine is let go there.
  RemoteStatus Unhook(uint64_t key, HANDLE process, bool release, DWORD timeoutMs);
  RemoteStatus FreeEngine(uint64_t key, HANDLE process, DWORD timeoutMs);
  // Removes the program's hook without a request.
  void Forget(uint64_t key) { m_holds.erase(key); }
  bool Holds(uint64_t key) const { return m_holds.count(key) != 0; }

 private:
  // The engine's hook in one program, and the window its requests go to.
  struct Hold {
    EngineHook hook;
    HWND window = nullptr;
  };

  LocalEngine m_engine;
  std::map<uint64_t, Hold> m_holds;
};
