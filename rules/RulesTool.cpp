#include "RulesTool.h"

#include <optional>

#include "Configuration.h"
#include "RulesCheck.h"
#include "RulesMatch.h"
#include "RulesSource.h"
#include "RulesText.h"
#include "RulesTextLimits.h"
#include "SettingsFiles.h"
#include "SettingsSave.h"
#include "TextFile.h"
#include "Utf.h"

namespace {

std::string UsageText() {
  return "usage: trundlerules dump SETTINGS\n"
         "       trundlerules load [--allow-empty] TEXT [SETTINGS]\n"
         "       trundlerules check FILE\n"
         "       trundlerules match --process P --title T [--exclusions NO_PROCESS_TXT] FILE\n"
         "dump writes a settings file as TOML text; load writes the text's rules to a settings "
         "file\n"
         "(the user's settings.dss by default) and tells a running agent to reload; check "
         "lists\n"
         "the problems of a settings file or text; match says which rule governs a window.\n"
         "load leaves a settings file that holds rules as it is when the text holds none, unless\n"
         "--allow-empty is given. A text holds at most " +
         WithThousands(kMaxRules) + " rules in " + WithThousands(kMaxRulesTextBytes) +
         " bytes, lines of at most " + WithThousands(kMaxRulesTextLineBytes) +
         " bytes, dotted keys of at most " + std::to_string(kMaxRulesKeyParts) +
         " parts and values nested at most " + std::to_string(kMaxRulesNesting) + " deep.\n";
}

std::string Shown(std::u16string_view text) { return Utf16ToUtf8(text); }

// Hands back the exit code so that a command can report and leave in one return statement.
int Fail(RulesToolEnv& env, const std::string& message) {
  env.err += "trundlerules: " + message + "\n";
  return kRulesFailed;
}

int Usage(RulesToolEnv& env) {
  env.err += UsageText();
  return kRulesFailed;
}

// A settings file or a text, or the exit code of its failure.
std::optional<RulesSource> Source(RulesToolEnv& env, std::u16string_view name, int& code) {
  std::optional<RulesSource> source = ReadRulesSource(env.files, env.argumentPath(name));
  if (!source) {
    code = Fail(env, "cannot open " + Shown(name));
    return std::nullopt;
  }
  if (source->error) {
    code = Fail(env, DescribeRulesTextError(name, *source->error));
    return std::nullopt;
  }
  return source;
}

int Dump(const std::vector<std::u16string>& args, RulesToolEnv& env) {
  if (args.size() != 1) return Usage(env);
  const std::optional<std::string> bytes = ReadFileBytes(env.files, env.argumentPath(args[0]));
  if (!bytes) return Fail(env, "cannot open " + Shown(args[0]));
  // A partial record at the end does not fail the dump: its byte count goes on to the header of
  // the text.
  const RulesSource source = SettingsOfBytes(*bytes);
  env.out += RulesToText(source.records, source.leftoverBytes);
  return kRulesOk;
}

// Whether the file holds anything; false when it is missing.
bool HoldsBytes(FileAccess& files, std::u16string_view path) {
  std::unique_ptr<FileReader> file = files.OpenRead(path);
  char byte = 0;
  return file && file->Read(&byte, 1) == 1;
}

int Load(const std::vector<std::u16string>& args, RulesToolEnv& env) {
  bool allowEmpty = false;
  std::vector<std::u16string> files;
  for (const std::u16string& arg : args) {
    if (arg == u"--allow-empty") {
      allowEmpty = true;
    } else if (arg.size() > 1 && arg.rfind(u"--", 0) == 0) {
      return Usage(env);
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty() || files.size() > 2) return Usage(env);
  const std::u16string target =
      files.size() == 2 ? env.argumentPath(files[1]) : env.defaultSettings;
  // A save that was ended before it finished (the tool killed) left this.
  env.files.Remove(SaveTemporaryPath(target));
  const std::optional<std::string> text =
      ReadFileBytes(env.files, env.argumentPath(files[0]), kMaxRulesTextBytes + 1);
  if (!text) return Fail(env, "cannot open " + Shown(files[0]));
  const ParsedRules parsed = RulesFromText(*text);
  if (parsed.error) return Fail(env, DescribeRulesTextError(files[0], *parsed.error));
  if (parsed.records.empty() && !allowEmpty && HoldsBytes(env.files, target)) {
    return Fail(env, Shown(files[0]) + " holds no rules; " + Shown(target) +
                         " is left as it is (give --allow-empty to replace its rules with none)");
  }
  switch (SaveItemFile(env.files, target, parsed.records)) {
    case SaveResult::CreateFailed:
      return Fail(env, "cannot create " + Shown(SaveTemporaryPath(target)) + "; " + Shown(target) +
                           " is unchanged");
    case SaveResult::WriteFailed:
      return Fail(env, "cannot write " + Shown(target) + "; it is unchanged");
    case SaveResult::Saved:
      break;
  }
  env.out += "wrote " + Counted(parsed.records.size(), "rule") + " to " + Shown(target);
  if (env.signalSettings && env.signalSettings(target)) env.out += "; the agent reloads them";
  env.out += "\n";
  return kRulesOk;
}

int Check(const std::vector<std::u16string>& args, RulesToolEnv& env) {
  if (args.size() != 1) return Usage(env);
  int code = kRulesOk;
  const std::optional<RulesSource> source = Source(env, args[0], code);
  if (!source) return code;
  const std::vector<RuleProblem> problems = CheckRules(source->records, source->leftoverBytes);
  for (const RuleProblem& problem : problems) {
    std::string where = Shown(args[0]);
    // Rules count from 1, and 0 marks a problem that belongs to no single rule. Rule 3 of a text
    // thus finds its line in lines[2]; a settings file has no lines to name.
    if (problem.rule != 0) {
      where += ", rule " + std::to_string(problem.rule);
      if (source->format == RulesFormat::Text)
        where += " (line " + std::to_string(source->lines[problem.rule - 1]) + ")";
    }
    env.out += where + ": " + problem.message + "\n";
  }
  // Problems are the command's result, not its failure: they stand in env.out and give an exit
  // code of their own.
  if (!problems.empty()) return kRulesProblems;
  env.out += Shown(args[0]) + ": " + Counted(source->records.size(), "rule") + ", valid\n";
  return kRulesOk;
}

int Match(const std::vector<std::u16string>& args, RulesToolEnv& env) {
  std::optional<std::u16string> process, title, exclusions, file;
  for (size_t i = 0; i < args.size(); ++i) {
    std::optional<std::u16string>* option = nullptr;
    if (args[i] == u"--process") option = &process;
    if (args[i] == u"--title") option = &title;
    if (args[i] == u"--exclusions") option = &exclusions;
    if (option) {
      if (i + 1 == args.size() || *option) return Usage(env);
      *option = args[++i];
    } else if (file || (args[i].size() > 1 && args[i].rfind(u"--", 0) == 0)) {
      return Usage(env);
    } else {
      file = args[i];
    }
  }
  if (!process || !title || !file) return Usage(env);

  int code = kRulesOk;
  const std::optional<RulesSource> source = Source(env, *file, code);
  if (!source) return code;
  Configuration config;
  StoreItems(config, source->records);

  std::u16string exclusionPath = env.defaultExclusions;
  if (exclusions) {
    exclusionPath = env.argumentPath(*exclusions);
    if (!env.files.FindFile(exclusionPath, nullptr))
      return Fail(env, "cannot open " + Shown(*exclusions));
  }
  if (LoadExclusions(config, env.files, exclusionPath)) {
    env.out += "exclusions: " + Shown(exclusionPath) + ", " +
               Counted(config.exclusions.size(), "pattern") + "\n";
  } else {
    env.out += "exclusions: none\n";
  }
  const MatchReport match = ReportMatch(config, *process, *title);
  const size_t slash = exclusionPath.find_last_of(u"\\/");
  const std::u16string_view exclusionFile =
      std::u16string_view(exclusionPath).substr(slash == std::u16string::npos ? 0 : slash + 1);
  env.out += DescribeMatch(match, config, source->records.size(), *title, exclusionFile);
  return kRulesOk;
}

}  // namespace

int RunRulesTool(const std::vector<std::u16string>& args, RulesToolEnv& env) {
  if (args.empty()) return Usage(env);
  const std::u16string& command = args[0];
  const std::vector<std::u16string> rest(args.begin() + 1, args.end());
  if (command == u"dump") return Dump(rest, env);
  if (command == u"load") return Load(rest, env);
  if (command == u"check") return Check(rest, env);
  if (command == u"match") return Match(rest, env);
  if (command == u"--help" || command == u"-h" || command == u"help") {
    env.out += UsageText();
    return kRulesOk;
  }
  return Usage(env);
}
