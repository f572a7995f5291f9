// The commands of trundlerules over real files in a temporary folder (and
// files in memory where a save must fail), and the native program itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "MemoryFiles.h"
#include "RuleRecords.h"
#include "RulesTool.h"
#include "TempFolder.h"
#include "Utf.h"

namespace {

// Texts past each limit of what a rules text may hold, with the start of the
// error that load and check both give.
struct LimitCase {
  const char* name;
  std::string text;
  const char* message;
  bool checked = true;  // check takes it as a text, not as a settings file (NUL bytes)
};

std::string Utf16(std::string_view utf8, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : Utf8ToUtf16(utf8)) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

std::vector<LimitCase> LimitCases() {
  std::string deepHeader = "[a";
  for (int i = 1; i < 50000; ++i) deepHeader += ".a";
  deepHeader += "]\n";
  std::string inlineRules = "rule = [{}";
  for (int i = 0; i < 1000000; ++i) inlineRules += ",{}";
  inlineRules += "]\n";
  std::string quotedKey = "\"a\"";
  for (int i = 1; i < 17; ++i) quotedKey += ". 'a'";
  const std::string rule = "[[rule]]\nprocess = \"a\"\n";
  return {
      {"a header of 50,000 dotted keys", deepHeader,
       "line 1: a dotted key of more than 16 parts, the most a rules text may hold"},
      {"17 quoted parts in an inline table", "rule = [{" + quotedKey + " = 1}]\n",
       "line 1: a dotted key of more than 16 parts"},
      {"arrays 17 deep", "[[rule]]\n\nprocess = " + std::string(17, '[') + std::string(17, ']'),
       "line 3: values nest more than 16 deep (arrays and inline tables in each other), the most "
       "a rules text may hold"},
      {"1,000,001 inline rules", inlineRules,
       "line 1: more than 1,000,000 rules, the most a rules text may hold"},
      {"a line of 70,000 bytes", rule + "# " + std::string(70000, 'x') + "\n",
       "line 3: the line is longer than 65,536 bytes, the most a line of a rules text may hold"},
      {"[, NUL, x", std::string("[\0x", 3), "line 1: ", false},
      {"UTF-16LE without a byte-order mark", Utf16(rule, false),
       "the text is UTF-16LE without a byte-order mark; save it as UTF-8, or as UTF-16LE with "
       "its byte-order mark",
       false},
      {"UTF-16 big-endian", "\xFE\xFF" + Utf16(rule, true),
       "the text is UTF-16 big-endian; save it as UTF-8"},
  };
}

// Copies of what one run left in its environment, which is gone once Run returns.
struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

struct RulesToolTest : testing::Test {
  TempFolder folder;
  // Set when the tool calls the signal callback. Run doesn't reset it, so tests that loop over
  // cases clear it before each run.
  bool signalled = false;

  ToolRun Run(std::vector<std::u16string> args, FileAccess* files = nullptr) {
    RulesToolEnv env{files ? *files : folder.files(),
                     [](std::u16string_view path) { return std::u16string(path); },
                     u"\\tool\\settings.dss",
                     u"\\tool\\no_process.txt",
                     // The agent of this environment reads the tool's settings.dss.
                     [this](std::u16string_view written) {
                       return signalled = written == u"\\tool\\settings.dss";
                     },
                     {},
                     {}};
    const int code = RunRulesTool(args, env);
    return {code, env.out, env.err};
  }

  // Collects the bare names of files and folders at every depth. Comparing the whole set reveals a
  // temporary file left behind anywhere; equal names in different folders count once.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Native(u"\\")))
      names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(RulesToolTest, DumpThenLoadGivesTheFileBackByteForByte) {
  std::vector<ItemRecord> records;
  for (const NamedRecord& r : EdgeRecords()) records.push_back(r.record);
  for (const ItemRecord& r : RandomRecords(30, 7)) records.push_back(r);
  folder.Write(u"\\in.dss", RecordBytes(records));

  const ToolRun dump = Run({u"dump", u"\\in.dss"});
  ASSERT_EQ(0, dump.code) << dump.err;
  EXPECT_EQ("", dump.err);
  folder.Write(u"\\rules.toml", dump.out);
  const ToolRun load = Run({u"load", u"\\rules.toml", u"\\out.dss"});
  ASSERT_EQ(0, load.code) << load.err;
  EXPECT_EQ(folder.Read(u"\\in.dss"), folder.Read(u"\\out.dss"));
  // Another file than the agent's: no reload.
  EXPECT_EQ("wrote " + std::to_string(records.size()) + " rules to \\out.dss\n", load.out);
  EXPECT_FALSE(signalled);
  EXPECT_EQ((std::set<std::string>{"in.dss", "rules.toml", "out.dss"}), Names());
}

TEST_F(RulesToolTest, DumpLeavesOutATrailingFragmentAndSaysSo) {
  const std::vector<ItemRecord> records = {Item(u"a", u""), MakeDefaultRecord()};
  // The 100 extra bytes are too few for a record, so the two whole records before them still dump.
  folder.Write(u"\\in.dss", RecordBytes(records) + std::string(100, 'z'));
  const ToolRun dump = Run({u"dump", u"\\in.dss"});
  ASSERT_EQ(0, dump.code);
  // The remark is part of the dumped text itself, and the load below accepts that text, so it must
  // be written in a form the parser skips.
  EXPECT_NE(std::string::npos, dump.out.find("last 100 bytes are no whole record"));
  folder.Write(u"\\rules.toml", dump.out);
  ASSERT_EQ(0, Run({u"load", u"\\rules.toml", u"\\out.dss"}).code);
  // The fragment is gone after the round trip; only whole records return.
  EXPECT_EQ(RecordBytes(records), folder.Read(u"\\out.dss"));
}

TEST_F(RulesToolTest, LoadWritesTheSettingsBesideTheToolByDefault) {
  folder.MakeFolder(u"\\tool");
  folder.Write(u"\\tool\\settings.dss", std::string("old"));
  folder.Write(u"\\rules.toml", std::string("[[rule]]\nprocess = \"calc\"\n[[rule]]\n"));
  const ToolRun load = Run({u"load", u"\\rules.toml"});
  ASSERT_EQ(0, load.code) << load.err;
  EXPECT_EQ(RecordBytes({Item(u"calc", u""), MakeDefaultRecord()}),
            folder.Read(u"\\tool\\settings.dss"));
  EXPECT_EQ("wrote 2 rules to \\tool\\settings.dss; the agent reloads them\n", load.out);
  EXPECT_TRUE(signalled);
}

TEST_F(RulesToolTest, ATextPastALimitIsRefusedByLoadAndCheckAlike) {
  folder.MakeFolder(u"\\tool");
  for (const LimitCase& c : LimitCases()) {
    folder.Write(u"\\tool\\settings.dss", std::string("old settings"));
    folder.Write(u"\\tool\\rules.toml", c.text);
    const std::set<std::string> before = Names();
    signalled = false;
    const std::string expected = std::string("trundlerules: \\tool\\rules.toml") +
                                 (c.message[0] == 'l' ? ", " : ": ") + c.message;
    for (const char16_t* command : {u"load", u"check"}) {
      if (!c.checked && command == std::u16string_view(u"check")) continue;
      const ToolRun run = Run({command, u"\\tool\\rules.toml"});
      EXPECT_EQ(2, run.code) << c.name << ", " << Utf16ToUtf8(command);
      EXPECT_EQ("", run.out) << c.name;
      EXPECT_EQ(expected, run.err.substr(0, expected.size())) << c.name << ": " << run.err;
    }
    EXPECT_EQ("old settings", folder.Read(u"\\tool\\settings.dss")) << c.name;
    EXPECT_EQ(before, Names()) << c.name;
    EXPECT_FALSE(signalled) << c.name;
  }
}

TEST_F(RulesToolTest, ALargerTextIsRefusedWithoutBeingReadWhole) {
  MemoryFiles files;
  files.files[u"\\rules.toml"] = std::string(64 * 1024 * 1024 + 1, '#');
  files.files[u"\\tool\\settings.dss"] = "old";
  for (const char16_t* command : {u"load", u"check"}) {
    const ToolRun run = Run({command, u"\\rules.toml"}, &files);
    EXPECT_EQ(2, run.code);
    EXPECT_EQ(
        "trundlerules: \\rules.toml: the text is larger than 67,108,864 bytes (64 MiB), the most "
        "a rules text may hold\n",
        run.err);
  }
  EXPECT_EQ("old", files.files[u"\\tool\\settings.dss"]);
  EXPECT_EQ(2u, files.files.size());
}

TEST_F(RulesToolTest, ATextOfNoRulesEmptiesASettingsFileOnlyWhenAskedTo) {
  folder.MakeFolder(u"\\tool");
  const std::string old = RecordBytes({Item(u"a", u""), MakeDefaultRecord()});
  for (const char* text : {"", " \n\t\r\n", "# comments only\n# and more\n", "rule = []\n"}) {
    folder.Write(u"\\tool\\settings.dss", old);
    folder.Write(u"\\empty.toml", std::string(text));
    signalled = false;
    const ToolRun refused = Run({u"load", u"\\empty.toml"});
    EXPECT_EQ(2, refused.code) << "'" << text << "'";
    EXPECT_EQ(
        "trundlerules: \\empty.toml holds no rules; \\tool\\settings.dss is left as it is (give "
        "--allow-empty to replace its rules with none)\n",
        refused.err);
    EXPECT_EQ(old, folder.Read(u"\\tool\\settings.dss"));
    EXPECT_FALSE(signalled);

    const ToolRun allowed = Run({u"load", u"--allow-empty", u"\\empty.toml"});
    EXPECT_EQ(0, allowed.code) << allowed.err;
    EXPECT_EQ("wrote 0 rules to \\tool\\settings.dss; the agent reloads them\n", allowed.out);
    EXPECT_EQ("", folder.Read(u"\\tool\\settings.dss"));
    EXPECT_TRUE(signalled);
  }
  // Nothing is lost where the settings file holds nothing or is missing.
  folder.Write(u"\\empty.toml", std::string("rule = []\n"));
  EXPECT_EQ(0, Run({u"load", u"\\empty.toml"}).code);
  EXPECT_EQ(0, Run({u"load", u"\\empty.toml", u"\\new.dss"}).code);
  EXPECT_TRUE(folder.Exists(u"\\new.dss"));
  EXPECT_EQ("", folder.Read(u"\\new.dss"));
  EXPECT_EQ(2, Run({u"load", u"--allow-empties", u"\\empty.toml"}).code);
  const ToolRun help = Run({u"--help"});
  EXPECT_NE(std::string::npos, help.out.find("load [--allow-empty] TEXT [SETTINGS]"));
  EXPECT_NE(std::string::npos, help.out.find("at most 1,000,000 rules in 67,108,864 bytes"));
}

TEST_F(RulesToolTest, ALoadRemovesWhatAnEndedSaveLeftBesideTheTarget) {
  folder.MakeFolder(u"\\tool");
  const std::string old = RecordBytes({Item(u"a", u""), MakeDefaultRecord()});
  folder.Write(u"\\bad.toml", std::string("[[rule]]\ntouch = \"x\"\n"));
  folder.Write(u"\\good.toml", std::string("[[rule]]\n"));
  for (const char16_t* text : {u"\\bad.toml", u"\\good.toml"}) {
    folder.Write(u"\\tool\\settings.dss", old);
    folder.Write(u"\\tool\\settings.dss.new", std::string(5000, 'z'));
    Run({u"load", text});
    EXPECT_FALSE(folder.Exists(u"\\tool\\settings.dss.new")) << Utf16ToUtf8(text);
  }
  EXPECT_EQ(RecordBytes({MakeDefaultRecord()}), folder.Read(u"\\tool\\settings.dss"));
}

TEST_F(RulesToolTest, AFaultyTextLeavesTheTargetUntouchedAndNothingBesideIt) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[[rule]]\nprocess = \"a\"\n\nprocss = \"b\"\n",
       "rules.toml, line 4: rule 1: unknown key \"procss\"\n"},
      {"[[rule]]\n[[rule]]\n[[rule]]\ntouch = 3\nauto_repeat = 65536\n",
       "rules.toml, line 5: rule 3: auto_repeat = 65536 is out of range (0 to 0xFFFF)\n"},
      {"[[rule]]\nrotation = \"Sideways\"\n",
       "rules.toml, line 2: rule 1: rotation \"Sideways\" is none of Ignore, LineVertical, "
       "PageVertical, Keypress, LineHorizontal, PageHorizontal\n"},
      {"[[rule]]\nprocess = 'a\n", "rules.toml, line 2: "},
  };
  folder.MakeFolder(u"\\tool");
  for (const auto& c : cases) {
    folder.Write(u"\\tool\\settings.dss", std::string("old settings"));
    folder.Write(u"\\tool\\rules.toml", std::string(c.text));
    // Taken after the inputs are written and before the run, so any name added later comes from
    // the tool.
    const std::set<std::string> before = Names();
    signalled = false;
    const ToolRun load = Run({u"load", u"\\tool\\rules.toml"});
    EXPECT_EQ(2, load.code) << c.text;
    EXPECT_EQ("", load.out);
    const std::string expected = std::string("trundlerules: \\tool\\") + c.message;
    // Only the beginning is compared, because the last case ends in the TOML parser's own wording.
    EXPECT_EQ(expected, load.err.substr(0, expected.size())) << load.err;
    EXPECT_EQ("old settings", folder.Read(u"\\tool\\settings.dss"));
    EXPECT_EQ(before, Names());
    // The agent must not be told to reload when nothing was saved.
    EXPECT_FALSE(signalled);
  }
}

TEST_F(RulesToolTest, AFailedSaveLeavesTheTargetUntouchedAndNothingBesideIt) {
  const std::u16string target = u"\\tool\\settings.dss";
  // Each case breaks a different step of the save, from creating the file to replacing the target.
  const struct {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*fault)(MemoryFiles&);
    const char* message;
  } cases[] = {
      {"create", [](MemoryFiles& f) { f.failCreate = true; }, "cannot create"},
      {"write", [](MemoryFiles& f) { f.writeBudget = 1500; }, "cannot write"},
      {"close", [](MemoryFiles& f) { f.failClose = true; }, "cannot write"},
      {"replace", [](MemoryFiles& f) { f.failReplace = true; }, "cannot write"},
  };
  for (const auto& c : cases) {
    // Fresh for every case, so that a fault switched on for one doesn't carry into the next.
    MemoryFiles files;
    // Two rules make the output long enough for the write case: four patterns of 260 two-byte
    // units are 2080 bytes before the other fields, so a budget of 1500 is spent partway through.
    files.files[u"\\rules.toml"] = "[[rule]]\nprocess = \"a\"\n[[rule]]\n";
    files.files[target] = "old";
    c.fault(files);
    signalled = false;
    const ToolRun load = Run({u"load", u"\\rules.toml"}, &files);
    EXPECT_EQ(2, load.code) << c.name;
    EXPECT_NE(std::string::npos, load.err.find(c.message)) << c.name << ": " << load.err;
    // Indexing the map would add an empty entry if the target had been deleted, and the comparison
    // with "old" would then fail.
    EXPECT_EQ("old", files.files[target]) << c.name;
    // The rules text and the target, and no third file from an unfinished save.
    EXPECT_EQ(2u, files.files.size()) << c.name << ": something left beside the target";
    EXPECT_FALSE(signalled) << c.name;
  }
}

TEST_F(RulesToolTest, CheckVerdicts) {
  ItemRecord unmarked = Item(u"x", u"");
  unmarked.marker = 0x12345678;
  ItemRecord badRotation = Item(u"r", u"");
  // One past 5, the highest rotation; the touch mode of 3 below is likewise one past its highest,
  // 2.
  badRotation.rotationAction = 6;
  ItemRecord badTouch = Item(u"t", u"");
  badTouch.touchMode = 3;
  // Both key codes stay 0, which check reports for a Keypress rule although each field is in range
  // by itself.
  const ItemRecord noKeys = Item(u"k", u"", RotationAction::Keypress);
  const struct {
    const char* name;
    std::vector<ItemRecord> records;
    // Raw bytes appended behind the records to imitate a file cut off within one.
    std::string extra;
    // 0 for a valid file and 1 when check has findings. An empty file is a finding too, as it has
    // no catch-all rule.
    int code;
    std::vector<std::string> lines;  // beginnings of the lines printed
  } cases[] = {
      {"valid", {Item(u"a", u""), MakeDefaultRecord()}, "", 0, {"\\f: 2 rules, valid"}},
      {"no catch-all", {Item(u"a", u"")}, "", 1, {"\\f: no catch-all rule"}},
      {"empty", {}, "", 1, {"\\f: no catch-all rule"}},
      {"no marker",
       {unmarked, MakeDefaultRecord()},
       "",
       1,
       {"\\f, rule 1: marker is 0x12345678, not 0xDEABCDEF"}},
      {"after the catch-all",
       {MakeDefaultRecord(), Item(u"b", u""), MakeDefaultRecord()},
       "",
       1,
       {"\\f, rule 2: stands after the catch-all rule 1",
        "\\f, rule 3: stands after the catch-all rule 1"}},
      {"values out of range",
       {badRotation, badTouch, noKeys, MakeDefaultRecord()},
       "",
       1,
       {"\\f, rule 1: rotation 6 is out of range (0 to 5)",
        "\\f, rule 2: touch 3 is out of range (0 to 2)",
        "\\f, rule 3: rotation Keypress without a key"}},
      {"trailing fragment",
       {MakeDefaultRecord()},
       "abc",
       1,
       {"\\f: the file ends in 3 bytes that are no whole record"}},
  };
  for (const auto& c : cases) {
    folder.Write(u"\\f", RecordBytes(c.records) + c.extra);
    const ToolRun check = Run({u"check", u"\\f"});
    EXPECT_EQ(c.code, check.code) << c.name;
    std::vector<std::string> printed;
    // Splits the output at each newline. For "ab\ncd\n", end is 2 and then 5, giving "ab" and
    // "cd"; the search from 6 finds nothing and ends the loop. Text without a closing newline
    // would not be counted.
    for (size_t start = 0, end; (end = check.out.find('\n', start)) != std::string::npos;
         start = end + 1)
      printed.push_back(check.out.substr(start, end - start));
    // Equal counts rule out findings the case doesn't expect, and keep the index into c.lines in
    // range below.
    ASSERT_EQ(c.lines.size(), printed.size()) << c.name << ":\n" << check.out;
    for (size_t i = 0; i < printed.size(); ++i)
      EXPECT_EQ(c.lines[i], printed[i].substr(0, c.lines[i].size())) << c.name;
  }
}

TEST_F(RulesToolTest, CheckOfATextNamesTheLinesOfItsRules) {
  folder.Write(u"\\r.toml",
               std::string("# two\n[[rule]]\n\n[[rule]]\ntouch = 4\nprocess = \"a\"\n"));
  const ToolRun check = Run({u"check", u"\\r.toml"});
  EXPECT_EQ(1, check.code);
  EXPECT_EQ(
      "\\r.toml, rule 2 (line 4): stands after the catch-all rule 1 and never governs a window\n"
      "\\r.toml, rule 2 (line 4): touch 4 is out of range (0 to 2)\n",
      check.out);

  // An unknown name can't be turned into a record, so it's a fault of the text with exit code 2,
  // unlike the number 4 above, which loads and is only a finding.
  folder.Write(u"\\bad.toml", std::string("[[rule]]\ntouch = \"x\"\n"));
  const ToolRun bad = Run({u"check", u"\\bad.toml"});
  EXPECT_EQ(2, bad.code);
  EXPECT_NE(std::string::npos, bad.err.find("\\bad.toml, line 2: rule 1: touch \"x\""));
  EXPECT_EQ(2, Run({u"check", u"\\missing"}).code);
}

TEST_F(RulesToolTest, MatchNamesTheGoverningRuleAndWhyEachBeforeItMisses) {
  // Each rule before the third misses for a reason of its own: the first by the case of its
  // process pattern, the second by the case of its title. The fourth would fit anything but is
  // never reached, because the first fitting rule governs.
  folder.Write(u"\\r.toml",
               std::string("[[rule]]\nprocess = \"TMail\"\n"
                           "[[rule]]\nprocess = \"mail\"\nwindow = \"inbox\"\n"
                           "[[rule]]\nprocess = \"mail\"\nrotation = \"PageVertical\"\n"
                           "[[rule]]\n"));
  // The path is cut down to its file name and lower-cased, giving "tmail.exe"; the title keeps its
  // capitals.
  const ToolRun match =
      Run({u"match", u"--process", u"\\Windows\\TMail.exe", u"--title", u"Inbox", u"\\r.toml"});
  EXPECT_EQ(0, match.code) << match.err;
  EXPECT_EQ(
      "exclusions: none\n"
      "window: process \"tmail.exe\", title \"Inbox\"\n"
      "rule 1 does not fit: process \"TMail\" does not occur in \"tmail.exe\" (the name is "
      "lower-cased, the pattern is not)\n"
      "rule 2 does not fit: window \"inbox\" does not occur in the title (titles match "
      "case-sensitively)\n"
      "rule 3 governs:\n"
      "  process = \"mail\"\n"
      "  window = \"\"\n"
      "  rotation = \"PageVertical\"\n"
      "  cw_key = 0x00\n"
      "  cw_key_data = 0x00000000\n"
      "  ccw_key = 0x00\n"
      "  ccw_key_data = 0x00000000\n"
      "  min_repeat_time = 0\n"
      "  touch = \"AlwaysOff\"\n"
      "  auto_repeat = 0\n"
      "  marker = 0xDEABCDEF\n",
      match.out);
}

TEST_F(RulesToolTest, MatchReadsTheExclusionsFirst) {
  // This rule would fit Calc.exe, so the first run shows that an exclusion is decided before any
  // rule is tried.
  folder.Write(u"\\items.dss", RecordBytes({Item(u"calc", u"")}));
  folder.Write(u"\\ex.txt", std::string("# not these\nexplorer\n\nCALC\n"));
  // The options stand in another order than in the previous test, and an empty title is a valid
  // value.
  ToolRun match = Run({u"match", u"--exclusions", u"\\ex.txt", u"--title", u"", u"--process",
                       u"C:\\Windows\\Calc.exe", u"\\items.dss"});
  EXPECT_EQ(0, match.code) << match.err;
  EXPECT_EQ(
      "exclusions: \\ex.txt, 2 patterns\n"
      "window: process \"calc.exe\", title \"\"\n"
      "excluded by ex.txt line 4: \"calc\" occurs in \"calc.exe\"\n",
      match.out);

  // Without a catch-all the agent's default governs what no rule fits; the
  // tool's own folder holds the exclusions when none are named.
  folder.MakeFolder(u"\\tool");
  // This pattern doesn't occur in "word.exe", so the run gets past the exclusions and on to the
  // rules.
  folder.Write(u"\\tool\\no_process.txt", std::string("manila-not\n"));
  match = Run({u"match", u"--process", u"word.exe", u"--title", u"Doc", u"\\items.dss"});
  EXPECT_EQ(0, match.code);
  EXPECT_NE(std::string::npos, match.out.find("exclusions: \\tool\\no_process.txt, 1 pattern\n"));
  EXPECT_NE(std::string::npos,
            match.out.find("rule 1 does not fit: process \"calc\" does not occur "
                           "in \"word.exe\"\nthe default rule governs, which "
                           "the agent adds after the file's 1 rule"));
  EXPECT_NE(std::string::npos, match.out.find("  rotation = \"LineVertical\"\n"));
}

TEST_F(RulesToolTest, BadArgumentsAndMissingFilesExitWithTwo) {
  // The file exists, so the cases that name only \f fail by their arguments and not by a missing
  // file.
  folder.Write(u"\\f", std::string());
  // Covers missing, surplus, unknown and repeated arguments, an option without its value, and
  // files that don't exist, including a named exclusions file.
  const std::vector<std::vector<std::u16string>> cases = {
      {},
      {u"unknown"},
      {u"dump"},
      {u"dump", u"\\missing"},
      {u"dump", u"\\f", u"\\f"},
      {u"load"},
      {u"load", u"\\missing", u"\\out"},
      {u"load", u"\\f", u"\\g", u"\\h"},
      {u"check", u"\\missing"},
      {u"match", u"--process", u"a", u"\\f"},
      {u"match", u"--process", u"a", u"--title", u"t"},
      {u"match", u"--process", u"a", u"--title", u"t", u"--bogus", u"\\f"},
      {u"match", u"--process", u"a", u"--process", u"b", u"--title", u"t", u"\\f"},
      {u"match", u"--process", u"a", u"--title", u"t", u"--exclusions", u"\\missing", u"\\f"},
      {u"match", u"--process", u"a", u"--title", u"t", u"\\missing"},
      {u"match", u"--process", u"a", u"--title"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += Utf16ToUtf8(a) + " ";
    const ToolRun run = Run(args);
    EXPECT_EQ(2, run.code) << shown;
    // A bad call must also say something on the error output, not just return its code.
    EXPECT_FALSE(run.err.empty()) << shown;
  }
  // One case loads a missing text into \out; the target must not be created before the source has
  // been read.
  EXPECT_FALSE(Names().count("out"));
  EXPECT_EQ(0, Run({u"--help"}).code);
}

// The native program as users run it: relative paths, output and exit codes.
TEST(TrundleRulesProgram, DumpLoadAndAFaultyText) {
  TempFolder folder;
  // Non-Latin letters and quotes have to pass through the shell, the program's arguments and the
  // text file. The default record comes last so that check finds nothing to report.
  const std::vector<ItemRecord> records = {Item(u"блокнот", u"Ü \"q\""), MakeDefaultRecord()};
  folder.Write(u"\\in.dss", RecordBytes(records));
  folder.Write(u"\\bad.toml", std::string("[[rule]]\n\nwindow = 3\n"));
  const std::string program = TRUNDLE_RULES_EXE;
  // Changes into the folder first, so the commands can use relative paths. The result of
  // std::system is a wait status, not an exit code: it's unpacked here, and -1 stands for a
  // program that didn't exit normally.
  const auto run = [&](const std::string& command) {
    const int status =
        std::system(("cd '" + folder.Native(u"\\") + "' && '" + program + "' " + command).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(0, run("dump in.dss > rules.toml"));
  EXPECT_EQ(0, run("load rules.toml out.dss > load.txt"));
  EXPECT_EQ(RecordBytes(records), folder.Read(u"\\out.dss"));
  EXPECT_EQ(0, run("check rules.toml > check.txt"));
  EXPECT_EQ(2, run("load bad.toml out.dss 2> err.txt"));
  // The whole error output is compared, and the path appears just as it was typed, without the
  // folder.
  EXPECT_EQ(
      "trundlerules: bad.toml, line 3: rule 1: window must be a string or an array of UTF-16 "
      "units\n",
      folder.Read(u"\\err.txt"));
  // The target still holds what the earlier good load wrote.
  EXPECT_EQ(RecordBytes(records), folder.Read(u"\\out.dss"));
  // Single quotes keep the shell from touching the backslashes and double quotes. Rule 1 fits only
  // if the Cyrillic capital is lower-cased too, and if its window pattern is found at the start of
  // the longer title.
  EXPECT_EQ(
      0, run("match --process 'Z:\\bin\\Блокнот.exe' --title 'Ü \"q\" x' rules.toml > match.txt"));
  EXPECT_NE(std::string::npos, folder.Read(u"\\match.txt").find("rule 1 governs:"));
}

// The texts that crashed or aborted the program end it with 2 and the error.
TEST(TrundleRulesProgram, TextsPastALimitEndItWithTheError) {
  TempFolder folder;
  const std::string settings = RecordBytes({Item(u"a", u""), MakeDefaultRecord()});
  folder.Write(u"\\out.dss", settings);
  const std::string program = TRUNDLE_RULES_EXE;
  std::vector<LimitCase> cases = LimitCases();
  std::string manyRules;
  for (int i = 0; i < 5000000; ++i) manyRules += "[[rule]]\n";
  cases.push_back({"5,000,000 rules", manyRules, "line 1000001: more than 1,000,000 rules"});
  for (const LimitCase& c : cases) {
    folder.Write(u"\\rules.toml", c.text);
    for (const char* command : {"load rules.toml out.dss", "check rules.toml"}) {
      if (!c.checked && command[0] == 'c') continue;
      const int status = std::system(
          ("cd '" + folder.Native(u"\\") + "' && '" + program + "' " + command + " 2> err.txt")
              .c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2)
          << c.name << ", " << command << ": status " << status;
      const std::string expected =
          std::string("trundlerules: rules.toml") + (c.message[0] == 'l' ? ", " : ": ") + c.message;
      const std::string err = folder.Read(u"\\err.txt");
      EXPECT_EQ(expected, err.substr(0, expected.size())) << c.name << ": " << err.substr(0, 400);
    }
    EXPECT_EQ(settings, folder.Read(u"\\out.dss")) << c.name;
    EXPECT_FALSE(folder.Exists(u"\\out.dss.new")) << c.name;
  }
}

}  // namespace
