// The match explanation decides as the agent's matcher does, over a table of
// windows, and gives a reason for every rule it passes over.
#include <gtest/gtest.h>

#include "Configuration.h"
#include "MemoryFiles.h"
#include "RecordBytes.h"
#include "RulesMatch.h"
#include "Utf.h"

namespace {

// Checks the explaining matcher, ReportMatch, against the agent's own MatchWindow and against a
// hand-written table. MakeConfig builds the agent's configuration and the line-numbered exclusions
// from one text, so both matchers work from the same input. ExpectAgrees then runs each window
// through both and compares the governing rule, the shell flag, the exclusion line and the list of
// rules passed over. Rule numbers in the table are indexes from 0, while exclusion lines count
// from 1, which leaves 0 free for "none". The last test covers how exclusion text is split and
// numbered.
struct Window {
  const char16_t* path;
  const char16_t* title;
  int rule;           // index into the items, -1 for none
  size_t excludedBy;  // the exclusion line, 0 for none
};

Configuration MakeConfig(const std::vector<ItemRecord>& records,
                         std::u16string_view exclusionText) {
  Configuration config;
  StoreItems(config, records);
  MemoryFiles files;
  files.files[u"no_process.txt"] = Utf16ToUtf8(exclusionText);
  LoadExclusions(config, files, u"no_process.txt");
  return config;
}

void ExpectAgrees(const Configuration& config, std::initializer_list<Window> windows) {
  for (const Window& w : windows) {
    const std::string name = Utf16ToUtf8(w.path) + " / " + Utf16ToUtf8(w.title);
    const WindowMatch agent = MatchWindow(config, w.path, w.title);
    const MatchReport match = ReportMatch(config, w.path, w.title);
    const int agentRule = agent.item ? static_cast<int>(agent.item - config.items.data()) : -1;
    EXPECT_EQ(agentRule, match.governing ? static_cast<int>(*match.governing) : -1) << name;
    EXPECT_EQ(w.rule, agentRule) << name;
    EXPECT_EQ(agent.isManila, match.isManila) << name;
    EXPECT_EQ(w.excludedBy, match.excludedBy ? match.excludedBy->line : 0) << name;
    if (match.excludedBy) {
      EXPECT_TRUE(match.misses.empty()) << name;
      continue;
    }
    const size_t before = match.governing.value_or(config.items.size());
    ASSERT_EQ(before, match.misses.size()) << name;
    for (size_t i = 0; i < before; ++i) {
      EXPECT_EQ(i, match.misses[i].index);
      EXPECT_FALSE(match.misses[i].reasons.empty()) << name << ", rule " << i + 1;
    }
  }
}

TEST(RulesMatch, AgreesWithTheAgentsMatcher) {
  const Configuration config = MakeConfig(
      {Item(u"mail", u"Inbox"), Item(u"TMail", u""), Item(u"", u"Memo"), Item(u"calc", u""),
       Item(u"notepad", u"Untitled"), Item(u"word", u"")},
      u"# never these\nexplorer\n7\n\nSECRET\n" + std::u16string(300, u'y') + u"\nlongname\n");
  ASSERT_EQ(7u, config.items.size()) << "the default comes last";
  ExpectAgrees(config, {
                           {u"\\Windows\\TMail.exe", u"Inbox", 0, 0},
                           {u"\\Windows\\TMail.exe", u"inbox", 6, 0},
                           {u"\\Windows\\tmail.exe", u"Inbox - Outbox", 0, 0},
                           {u"\\Windows\\calc.exe", u"Memo", 2, 0},
                           {u"\\Windows\\calc.exe", u"memo", 3, 0},
                           {u"calc.exe", u"", 3, 0},
                           {u"C:\\Windows\\NOTEPAD.EXE", u"Untitled - Notepad", 4, 0},
                           {u"C:\\Windows\\NOTEPAD.EXE", u"untitled", 6, 0},
                           {u"\\windows\\winword.exe", u"Doc", 5, 0},
                           {u"\\Windows\\Explorer.exe", u"Memo", -1, 2},
                           {u"\\secret\\secretapp.exe", u"Memo", -1, 5},
                           {u"\\x\\app7.exe", u"Memo", -1, 3},
                           {u"\\a\\LongNameTool.exe", u"", -1, 7},
                           {u"\\a\\manila.exe", u"", 6, 0},
                           {u"\\a\\Manila.exe", u"Memo", 2, 0},
                           {u"", u"", 6, 0},
                           {u"\\dir.with.dots\\", u"Memo", 2, 0},
                       });
}

TEST(RulesMatch, AnExcludedShellIsStillTheShell) {
  const Configuration config = MakeConfig({MakeDefaultRecord()}, u"manila\n");
  ExpectAgrees(config, {{u"\\Windows\\manila.exe", u"Today", -1, 1}});
  EXPECT_TRUE(ReportMatch(config, u"\\Windows\\manila.exe", u"").isManila);
}

TEST(RulesMatch, RulesAfterTheCatchAllAreNeverReached) {
  const Configuration config =
      MakeConfig({Item(u"calc", u""), MakeDefaultRecord(), Item(u"calc", u"Memo")}, u"");
  ASSERT_EQ(3u, config.items.size());
  ExpectAgrees(config,
               {{u"\\Windows\\calc.exe", u"Memo", 0, 0}, {u"\\Windows\\word.exe", u"Memo", 1, 0}});
}

TEST(RulesMatch, WithNoItemsNoRuleGoverns) {
  Configuration config;
  const MatchReport match = ReportMatch(config, u"a.exe", u"t");
  EXPECT_FALSE(match.governing);
  EXPECT_NE(std::string::npos,
            DescribeMatch(match, config, 0, u"t", u"no_process.txt").find("no rule governs"));
}

}  // namespace
