// The stand-in for the wheel sensor's library. It remembers the window that
// HTCNavOpen registered and delivers rotation (1224) and touch (1233)
// messages to it. The events come from the control channel, a named pipe
// that only the current user's local processes may open; the on-screen wheel
// and navctl are its clients.
#include <windows.h>

#include <cstdio>
#include <string>

#include "NavChannelServer_win.h"
#include "NavProtocol.h"
#include "NavRegistry.h"

namespace {

SRWLOCK registryLock = SRWLOCK_INIT;
NavRegistry registry;
uint32_t pressedPosition = kNavCentre;

class RegistryGuard {
 public:
  RegistryGuard() { AcquireSRWLockExclusive(&registryLock); }
  ~RegistryGuard() { ReleaseSRWLockExclusive(&registryLock); }
  RegistryGuard(const RegistryGuard&) = delete;
  RegistryGuard& operator=(const RegistryGuard&) = delete;
};

std::string Serve(const NavCommand& command) {
  RegistryGuard guard;
  switch (command.kind) {
    case NavCommand::Kind::Turn: {
      HWND window = reinterpret_cast<HWND>(registry.WindowFor(kNavModeRotation));
      if (!window) return "off";
      WPARAM direction = command.value >= 0 ? kNavClockwise : kNavCounterClockwise;
      int steps = command.value >= 0 ? command.value : -command.value;
      for (int i = 0; i < steps; ++i) {
        if (!PostMessageW(window, kNavRotateMessage, direction, 0)) return "off";
      }
      return "ok " + std::to_string(command.value);
    }
    case NavCommand::Kind::Press: {
      HWND window = reinterpret_cast<HWND>(registry.WindowFor(kNavModeTouch));
      if (!window) return "off";
      pressedPosition = static_cast<uint32_t>(command.value);
      if (!PostMessageW(window, kNavTouchMessage, kNavTouchPress, NavTouchLParam(pressedPosition))) return "off";
      return "ok";
    }
    case NavCommand::Kind::Release: {
      HWND window = reinterpret_cast<HWND>(registry.WindowFor(kNavModeTouch));
      if (!window) return "off";
      if (!PostMessageW(window, kNavTouchMessage, kNavTouchRelease, NavTouchLParam(pressedPosition))) return "off";
      return "ok";
    }
    case NavCommand::Kind::Status: {
      char text[kNavMessageMax];
      snprintf(text, sizeof text, "window 0x%llX modes%s%s opens %u",
               static_cast<unsigned long long>(registry.window()),
               registry.HasMode(kNavModeRotation) ? " 4" : "", registry.HasMode(kNavModeTouch) ? " 5" : "",
               registry.opens());
      return text;
    }
  }
  return "error";
}

std::string Answer(std::string_view request) {
  std::optional<NavCommand> command = ParseNavCommand(request);
  return command ? Serve(*command) : "error";
}

// Holds its own reference to the library, so the code stays mapped while it
// runs; the library therefore stays loaded until the process ends.
DWORD WINAPI ServeChannel(void* self) {
  ServeNavChannel(Answer);
  FreeLibraryAndExitThread(static_cast<HMODULE>(self), 0);
}

}  // namespace

extern "C" __declspec(dllexport) DWORD HTCNavOpen(HWND window, DWORD argument) {
  if (!IsWindow(window)) return 0;
  RegistryGuard guard;
  return registry.Open(reinterpret_cast<uintptr_t>(window), argument);
}

extern "C" __declspec(dllexport) DWORD HTCNavSetMode(HWND window, DWORD mode) {
  RegistryGuard guard;
  return registry.SetMode(reinterpret_cast<uintptr_t>(window), mode);
}

extern "C" __declspec(dllexport) DWORD HTCNavClose(DWORD mode) {
  RegistryGuard guard;
  return registry.Close(mode);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    HMODULE self = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ServeChannel),
                           &self)) {
      HANDLE thread = CreateThread(nullptr, 0, ServeChannel, self, 0, nullptr);
      if (thread) CloseHandle(thread);
    }
  }
  return TRUE;
}
