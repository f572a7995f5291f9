// trundlerules: the settings file as TOML text, its check, and which rule
// governs a window. See RulesTool.h for the commands.
#include <string>
#include <vector>

#include "RulesToolPlatform.h"
#include "Utf.h"

namespace {

int Run(const std::vector<std::u16string>& args) {
  RulesToolEnv env = PlatformRulesToolEnv();
  const int code = RunRulesTool(args, env);
  WriteRulesToolOutput(env);
  return code;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg(argv[i]);
    args.emplace_back(arg.begin(), arg.end());
  }
  return Run(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
  return Run(args);
}
#endif
