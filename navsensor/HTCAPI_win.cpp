// The stand-in for the wheel sensor's library. It remembers the window that
// HTCNavOpen registered and delivers rotation (1224) and touch (1233)
// messages to it. The events come from the control channel, a named pipe
// that only the current user may open; the on-screen wheel and navctl are
// its clients.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "NavChannel_win.h"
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

// Only the user this process runs as may connect.
struct UserOnlySecurity {
  SECURITY_DESCRIPTOR descriptor;
  SECURITY_ATTRIBUTES attributes{};
  std::unique_ptr<BYTE[]> user;
  std::unique_ptr<BYTE[]> acl;

  bool Build() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user = std::make_unique<BYTE[]>(size);
    bool ok = GetTokenInformation(token, TokenUser, user.get(), size, &size);
    CloseHandle(token);
    if (!ok) return false;
    PSID sid = reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid;
    DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
    acl = std::make_unique<BYTE[]>(aclSize);
    PACL list = reinterpret_cast<PACL>(acl.get());
    if (!InitializeAcl(list, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAce(list, ACL_REVISION, FILE_GENERIC_READ | FILE_GENERIC_WRITE, sid) ||
        !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE)) {
      return false;
    }
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = &descriptor;
    return true;
  }
};

// Holds its own reference to the library, so the code stays mapped while it
// runs; the library therefore stays loaded until the process ends.
DWORD WINAPI ServeChannel(void* self) {
  UserOnlySecurity security;
  HANDLE pipe = INVALID_HANDLE_VALUE;
  if (security.Build()) {
    pipe = CreateNamedPipeW(kNavPipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                            1, kNavMessageMax, kNavMessageMax, 0, &security.attributes);
  }
  if (pipe == INVALID_HANDLE_VALUE) FreeLibraryAndExitThread(static_cast<HMODULE>(self), 0);
  for (;;) {
    if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
      char request[kNavMessageMax];
      DWORD got = 0;
      if (ReadFile(pipe, request, sizeof request, &got, nullptr)) {
        std::optional<NavCommand> command = ParseNavCommand(std::string_view(request, got));
        std::string reply = command ? Serve(*command) : "error";
        DWORD written = 0;
        WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size()), &written, nullptr);
        FlushFileBuffers(pipe);
      }
    }
    DisconnectNamedPipe(pipe);
  }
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
