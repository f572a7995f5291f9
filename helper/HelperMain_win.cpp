// TrundleHelper32: the agent's 32-bit helper. Started by the agent with its
// channel's name and the agent's process id (HelperChannel_win.h), it
// connects, checks that the agent serves the channel, and hooks and
// unhooks 32-bit programs for it with the engine beside it: its own path
// with the last three characters replaced by "dll".
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cwchar>
#include <cwctype>

#include "EngineHolds_win.h"
#include "HelperChannel_win.h"
#include "HelperService_win.h"
#include "Owners_win.h"
#include "Trace_win.h"

namespace {

// Exit codes: 0 when the agent closed the channel.
constexpr int kBadArguments = 2;
constexpr int kNoChannel = 3;
constexpr int kNotTheAgent = 4;
constexpr int kNoEngine = 5;

bool ParseId(const wchar_t* text, DWORD* id) {
  wchar_t* end = nullptr;
  const unsigned long value = wcstoul(text, &end, 10);
  if (end == text || *end != 0 || value == 0) return false;
  *id = static_cast<DWORD>(value);
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  DWORD agent = 0;
  const size_t prefix = wcslen(kHelperPipePrefix);
  if (arguments == nullptr || count != 3 || wcsncmp(arguments[1], kHelperPipePrefix, prefix) != 0 ||
      !ParseId(arguments[2], &agent)) {
    if (arguments != nullptr) LocalFree(arguments);
    return kBadArguments;
  }
  win32::UniqueFile pipe(
      CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                  FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
  LocalFree(arguments);
  if (!pipe) {
    TRUNDLE_TRACE_FAILURE("CreateFileW", GetLastError());
    return kNoChannel;
  }
  ULONG server = 0;
  if (!GetNamedPipeServerProcessId(pipe.Get(), &server) || server != agent) return kNotTheAgent;
  // The helper ends with its agent, however the agent ends.
  win32::UniqueHandle agentProcess(OpenProcess(SYNCHRONIZE, FALSE, agent));
  if (!agentProcess) return kNotTheAgent;
  DWORD mode = PIPE_READMODE_MESSAGE;
  if (!SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr)) {
    TRUNDLE_TRACE_FAILURE("SetNamedPipeHandleState", GetLastError());
    return kNoChannel;
  }

  wchar_t engine[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, engine, MAX_PATH);
  if (length < 4 || length >= MAX_PATH) return kNoEngine;
  wcscpy(engine + length - 3, L"dll");
  HelperService service(engine, kRemoteCallTimeoutMs);
  return ServeAgent(pipe.Get(), agentProcess.Get(), service);
}
