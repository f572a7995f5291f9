#include <unistd.h>

#include <cstdio>
#include <string>

#include "RulesToolPlatform.h"
#include "TrundleNames.h"
#include "Utf.h"

namespace {

std::string CurrentFolder() {
  std::string folder(256, '\0');
  while (!getcwd(folder.data(), folder.size())) folder.resize(folder.size() * 2);
  folder.resize(folder.find('\0'));
  return folder;
}

std::string ToolFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return CurrentFolder();
  path.resize(static_cast<size_t>(length));
  return path.substr(0, path.rfind('/'));
}

// The platform's files take absolute paths.
std::u16string AbsolutePath(std::u16string_view argument) {
  std::string path = Utf16ToUtf8(argument);
  if (path.empty() || path.front() != '/') path = CurrentFolder() + "/" + path;
  return Utf8ToUtf16(path);
}

}  // namespace

RulesToolEnv PlatformRulesToolEnv() {
  const std::string folder = ToolFolder();
  return RulesToolEnv{PlatformFiles(),
                      AbsolutePath,
                      Utf8ToUtf16(folder + "/" TRUNDLE_SETTINGS_FILE),
                      Utf8ToUtf16(folder + "/" TRUNDLE_EXCLUSION_FILE),
                      [](std::u16string_view) { return false; },
                      {},
                      {}};
}

void WriteRulesToolOutput(const RulesToolEnv& env) {
  std::fwrite(env.out.data(), 1, env.out.size(), stdout);
  std::fwrite(env.err.data(), 1, env.err.size(), stderr);
  std::fflush(stdout);
}
