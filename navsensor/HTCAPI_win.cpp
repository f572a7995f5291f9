// The stand-in for the wheel sensor's library. It remembers the window that
// HTCNavOpen registered and delivers rotation and touch messages to it, as
// NavService decides. The events come from the control channel, a named pipe
// that only the current user's local processes may open; the on-screen wheel
// and navctl are its clients.
#include <windows.h>

#include <string>

#include "NavChannelServer_win.h"
#include "NavService.h"
#include "Owners_win.h"
#include "Trace_win.h"

namespace {

SRWLOCK serviceLock = SRWLOCK_INIT;
NavService service;

class ServiceGuard {
 public:
  ServiceGuard() { AcquireSRWLockExclusive(&serviceLock); }
  ~ServiceGuard() { ReleaseSRWLockExclusive(&serviceLock); }
  ServiceGuard(const ServiceGuard&) = delete;
  ServiceGuard& operator=(const ServiceGuard&) = delete;
};

// Posts what the request delivers, in order, and stops at the first message
// that cannot be queued.
std::string Answer(std::string_view request) {
  ServiceGuard guard;
  const NavAnswer answer = service.Answer(request);
  const NavDelivery& delivery = answer.delivery;
  uint32_t posted = 0;
  while (posted < delivery.count &&
         PostMessageW(reinterpret_cast<HWND>(delivery.window), delivery.message, delivery.wParam,
                      delivery.lParam)) {
    ++posted;
  }
  // A window that went away meanwhile is no failure here.
  if (posted < delivery.count && GetLastError() != ERROR_INVALID_WINDOW_HANDLE) {
    TRUNDLE_TRACE_FAILURE("PostMessageW", GetLastError());
  }
  return answer.ReplyAfter(posted);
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
  ServiceGuard guard;
  return service.registry().Open(reinterpret_cast<uintptr_t>(window), argument);
}

extern "C" __declspec(dllexport) DWORD HTCNavSetMode(HWND window, DWORD mode) {
  ServiceGuard guard;
  return service.registry().SetMode(reinterpret_cast<uintptr_t>(window), mode);
}

extern "C" __declspec(dllexport) DWORD HTCNavClose(DWORD mode) {
  ServiceGuard guard;
  return service.registry().Close(mode);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    HMODULE self = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(&ServeChannel), &self)) {
      win32::UniqueHandle thread(CreateThread(nullptr, 0, ServeChannel, self, 0, nullptr));
      if (!thread) TRUNDLE_TRACE_FAILURE("CreateThread", GetLastError());
    } else {
      TRUNDLE_TRACE_FAILURE("GetModuleHandleExW", GetLastError());
    }
  }
  return TRUE;
}
