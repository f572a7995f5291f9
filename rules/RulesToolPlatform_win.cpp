#include <windows.h>

#include <optional>
#include <string>
#include <tuple>

#include "Owners_win.h"
#include "RulesToolPlatform.h"
#include "Trace_win.h"
#include "TrundleNames.h"
#include "TrundlePaths_win.h"
#include "UserFiles.h"
#include "Utf.h"

namespace {

// The file's volume and index, which every spelling of its path shares.
std::optional<std::tuple<DWORD, DWORD, DWORD>> FileIdentity(std::u16string_view path) {
  const std::wstring name(path.begin(), path.end());
  win32::UniqueFile file(CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  return std::make_tuple(info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
}

// Sets the event only for the agent's own settings file, however its path
// is spelt.
bool SignalSettings(std::u16string_view written, const std::u16string& agentSettings) {
  const auto identity = FileIdentity(written);
  if (!identity || identity != FileIdentity(agentSettings)) return false;
  win32::UniqueHandle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, kSettingsEventNameW));
  if (!event) {
    // No agent or editor runs: nobody to tell.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) TRUNDLE_TRACE_FAILURE("OpenEventW", GetLastError());
    return false;
  }
  if (!SetEvent(event.Get())) {
    TRUNDLE_TRACE_FAILURE("SetEvent", GetLastError());
    return false;
  }
  return true;
}

// A console shows the text as UTF-16 whatever its code page; a file or pipe
// gets the UTF-8 bytes unchanged.
void WriteStream(DWORD which, const std::string& text) {
  HANDLE stream = GetStdHandle(which);
  if (text.empty() || stream == nullptr || stream == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  DWORD written = 0;
  // This succeeds only for a console, so it doubles as the test that tells one from a file or
  // pipe.
  if (GetConsoleMode(stream, &mode)) {
    const std::u16string wide = Utf8ToUtf16(text);
    WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // WriteFile may take fewer bytes than offered: if 40 of 100 go out, the next pass offers the 60
  // from offset 40.
  for (size_t done = 0; done < text.size(); done += written) {
    if (!WriteFile(stream, text.data() + done, static_cast<DWORD>(text.size() - done), &written,
                   nullptr)) {
      TRUNDLE_TRACE_FAILURE("WriteFile", GetLastError());
      return;
    }
    // Without this, a write that succeeds but takes nothing would repeat forever.
    if (written == 0) return;
  }
}

}  // namespace

RulesToolEnv PlatformRulesToolEnv() {
  // The user's own files, made on the first start as by every program.
  const TrundlePaths& paths = ThisProgramPaths();
  EnsureUserFiles(PlatformFiles(), paths);
  return RulesToolEnv{PlatformFiles(),
                      [](std::u16string_view argument) { return std::u16string(argument); },
                      paths.settingsFile(),
                      paths.exclusionFile(),
                      [agentSettings = paths.settingsFile()](std::u16string_view written) {
                        return SignalSettings(written, agentSettings);
                      },
                      {},
                      {}};
}

void WriteRulesToolOutput(const RulesToolEnv& env) {
  WriteStream(STD_OUTPUT_HANDLE, env.out);
  WriteStream(STD_ERROR_HANDLE, env.err);
}
