#include <windows.h>
// after windows.h
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "ThisProgram_win.h"
#include "Trace_win.h"
#include "TrundlePaths_win.h"

namespace {

// A known folder of the current user; empty when the shell has none.
std::u16string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
  std::u16string folder;
  if (SUCCEEDED(result) && path) {
    folder.assign(reinterpret_cast<const char16_t*>(path));
  } else {
    TRUNDLE_TRACE_FAILURE("SHGetKnownFolderPath", static_cast<DWORD>(result));
  }
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

TrundlePaths PathsOfProgram(std::u16string_view programPath) {
  return TrundlePaths(programPath, KnownFolder(FOLDERID_RoamingAppData),
                      KnownFolder(FOLDERID_LocalAppData));
}

const TrundlePaths& ThisProgramPaths() {
  static const TrundlePaths paths = [] {
    const std::wstring program = win32::ThisProgramPath();
    return PathsOfProgram(std::u16string(program.begin(), program.end()));
  }();
  return paths;
}
