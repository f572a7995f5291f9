#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "AgentText.h"
#include "ItemRecord.h"
#include "RulesToolPlatform.h"

namespace {

// The folder of the running program, with its closing backslash.
std::u16string ToolFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return u".\\";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  path.resize(path.rfind(L'\\') + 1);
  return std::u16string(path.begin(), path.end());
}

bool SignalSettings() {
  HANDLE event =
      OpenEventW(EVENT_MODIFY_STATE, FALSE, reinterpret_cast<const wchar_t*>(kSettingsEventName));
  if (!event) return false;
  const bool set = SetEvent(event) != FALSE;
  CloseHandle(event);
  return set;
}

}  // namespace

RulesToolEnv PlatformRulesToolEnv() {
  const std::u16string folder = ToolFolder();
  return RulesToolEnv{PlatformFiles(),
                      [](std::u16string_view argument) { return std::u16string(argument); },
                      folder + u"settings.dss",
                      folder + u"no_process.txt",
                      SignalSettings,
                      {},
                      {}};
}

void WriteRulesToolOutput(const RulesToolEnv& env) {
  // UTF-8 bytes as they are: no LF to CR LF, and a console shows them as UTF-8.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
  std::fwrite(env.out.data(), 1, env.out.size(), stdout);
  std::fwrite(env.err.data(), 1, env.err.size(), stderr);
  std::fflush(stdout);
}
