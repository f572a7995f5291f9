/*
 * Carries out the dump, load, check and match commands on argument lists and a RulesToolEnv, with
 * no direct use of the console. RunRulesTool picks the command by the first word and passes on the
 * rest; the exit code comes back as the return value, while results gather in env.out and failures
 * in env.err for the caller to write afterwards. Check and Match read their file through Source,
 * which takes a settings file or a text; Dump takes its input as a settings file and Load as text,
 * without that choice.
 */
#include "RulesTool.h"

#include <optional>

#include "Configuration.h"
#include "RulesCheck.h"
#include "RulesMatch.h"
#include "RulesSource.h"
#include "RulesText.h"
#include "SettingsFiles.h"
#include "SettingsSave.h"
#include "TextFile.h"
#include "Utf.h"

namespace {

constexpr char kUsage[] =
    "usage: trundlerules dump SETTINGS\n"
    "       trundlerules load TEXT [SETTINGS]\n"
    "       trundlerules check FILE\n"
    "       trundlerules match --process P --title T [--exclusions NO_PROCESS_TXT] FILE\n"
    "dump writes a settings file as TOML text; load writes the text's rules to a settings file\n"
    "(settings.dss beside the tool by default) and tells a running agent to reload; check lists\n"
    "the problems of a settings file or text; match says which rule governs a window.\n";

std::string Shown(std::u16string_view text) { return Utf16ToUtf8(text); }

// Hands back the exit code so that a command can report and leave in one return statement.
int Fail(RulesToolEnv& env, const std::string& message) {
  env.err += "trundlerules: " + message + "\n";
  return kRulesFailed;
}

int Usage(RulesToolEnv& env) {
  env.err += kUsage;
  return kRulesFailed;
}

std::string Where(std::u16string_view file, size_t line) {
  std::string where = Shown(file);
  if (line != 0) where += ", line " + std::to_string(line);
  return where;
}

// A settings file or a text, or the exit code of its failure.
std::optional<RulesSource> Source(RulesToolEnv& env, std::u16string_view name, int& code) {
  // The code is set only on failure; on success the caller's value stays as it was.
  std::optional<RulesSource> source = ReadRulesSource(env.files, env.argumentPath(name));
  if (!source) {
    code = Fail(env, "cannot open " + Shown(name));
    return std::nullopt;
  }
  if (source->error) {
    code = Fail(env, Where(name, source->error->line) + ": " + source->error->message);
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

int Load(const std::vector<std::u16string>& args, RulesToolEnv& env) {
  if (args.empty() || args.size() > 2) return Usage(env);
  // The default is already a full path for env.files, so only a path from the command line goes
  // through argumentPath.
  const std::u16string target = args.size() == 2 ? env.argumentPath(args[1]) : env.defaultSettings;
  const std::optional<std::string> text = ReadFileBytes(env.files, env.argumentPath(args[0]));
  if (!text) return Fail(env, "cannot open " + Shown(args[0]));
  // The whole text is parsed before the target is touched, so a text with an error leaves the old
  // settings in place.
  const ParsedRules parsed = RulesFromText(*text);
  if (parsed.error)
    return Fail(env, Where(args[0], parsed.error->line) + ": " + parsed.error->message);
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
  // The signal comes after the save, so that an agent reloading at once finds the new rules. The
  // function may be unset, and a false answer only drops the remark: the load has still succeeded.
  if (env.signalSettings && env.signalSettings()) env.out += "; the agent reloads them";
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
    // An option takes the next argument as its value whatever it looks like, so a title may itself
    // start with "--". A missing value or a repeated option ends in the usage text.
    if (option) {
      if (i + 1 == args.size() || *option) return Usage(env);
      *option = args[++i];
    } else if (file || (args[i].size() > 1 && args[i].rfind(u"--", 0) == 0)) {
      // Reached by a second file name or an unknown word starting with "--"; a name with a single
      // dash still counts as the file.
      return Usage(env);
    } else {
      file = args[i];
    }
  }
  // Tests whether each was given, not whether it holds text: --title "" is accepted and asks about
  // an empty title.
  if (!process || !title || !file) return Usage(env);

  int code = kRulesOk;
  const std::optional<RulesSource> source = Source(env, *file, code);
  if (!source) return code;
  Configuration config;
  StoreItems(config, source->records);

  std::u16string exclusionPath = env.defaultExclusions;
  if (exclusions) {
    exclusionPath = env.argumentPath(*exclusions);
    // An exclusion file named by the user must exist, whereas a missing default one just means no
    // exclusions.
    if (!env.files.FindFile(exclusionPath, nullptr))
      return Fail(env, "cannot open " + Shown(*exclusions));
  }
  std::vector<NumberedExclusion> numbered;
  if (const std::optional<std::u16string> text = ReadTextFile(env.files, exclusionPath)) {
    // The configuration gets the exclusions for matching, and the numbered list keeps them for the
    // report.
    LoadExclusions(config, env.files, exclusionPath);
    numbered = ExclusionsOfText(*text);
    env.out +=
        "exclusions: " + Shown(exclusionPath) + ", " + Counted(numbered.size(), "pattern") + "\n";
  } else {
    env.out += "exclusions: none\n";
  }
  const MatchReport match = ReportMatch(config, numbered, *process, *title);
  // Cuts after the last separator of either kind: in "C:\a\no_process.txt" it is at 4, so the name
  // starts at 5. The view points into exclusionPath, which must stay unchanged until DescribeMatch
  // returns.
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
  // The first argument is the command itself, as the program's name was dropped before the call.
  const std::vector<std::u16string> rest(args.begin() + 1, args.end());
  if (command == u"dump") return Dump(rest, env);
  if (command == u"load") return Load(rest, env);
  if (command == u"check") return Check(rest, env);
  if (command == u"match") return Match(rest, env);
  // Help that was asked for is a success on standard output; the same text after a mistake goes to
  // standard error with the failure code.
  if (command == u"--help" || command == u"-h" || command == u"help") {
    env.out += kUsage;
    return kRulesOk;
  }
  return Usage(env);
}
