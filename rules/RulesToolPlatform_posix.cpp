#include <unistd.h>

#include <cstdio>
#include <string>

#include "RulesToolPlatform.h"
#include "TrundlePaths.h"
#include "Utf.h"

namespace {

std::string CurrentFolder() {
  // getcwd fails when the buffer is too small, so it doubles from 256 to 512 and on; the unused
  // tail is then cut at the terminator.
  std::string folder(256, '\0');
  while (!getcwd(folder.data(), folder.size())) folder.resize(folder.size() * 2);
  folder.resize(folder.find('\0'));
  return folder;
}

// The running program's path, or a name in the current folder.
std::string ToolPath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return CurrentFolder() + "/trundlerules";
  path.resize(static_cast<size_t>(length));
  return path;
}

// The platform's files take absolute paths.
std::u16string AbsolutePath(std::u16string_view argument) {
  std::string path = Utf16ToUtf8(argument);
  if (path.empty() || path.front() != '/') path = CurrentFolder() + "/" + path;
  return Utf8ToUtf16(path);
}

}  // namespace

RulesToolEnv PlatformRulesToolEnv() {
  // No user folders here: the files beside the tool.
  const TrundlePaths paths(Utf8ToUtf16(ToolPath()), u"", u"");
  return RulesToolEnv{PlatformFiles(),
                      AbsolutePath,
                      paths.installedSettingsFile(),
                      paths.installedExclusionFile(),
                      [](std::u16string_view) { return false; },
                      {},
                      {}};
}

void WriteRulesToolOutput(const RulesToolEnv& env) {
  std::fwrite(env.out.data(), 1, env.out.size(), stdout);
  std::fwrite(env.err.data(), 1, env.err.size(), stderr);
  std::fflush(stdout);
}
